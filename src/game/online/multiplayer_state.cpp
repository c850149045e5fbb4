/*
 * Keeps the shared room state consistent and turns loosely typed server data into checked values.
 * ParseBallParameters reads each over through JsonInt, SixInts and SixPoints, and one bad field
 * rejects the whole list. Player edits keep the occupied slots packed at the front, with
 * playerCount as their number. Scores are ordered and ranked on the runs parsed from their text,
 * and the last functions word ranks and remaining balls for display.
 */
#include "game/online/multiplayer_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace crease {

using nlohmann::json;

int MultiplayerScore::Runs() const {
  int runs = 0;
  // Reads the leading number and ignores what follows, so "45/3" gives 45. Empty text, text
  // without a leading number and values too large for an int give 0.
  auto [p, ec] = std::from_chars(Score.data(), Score.data() + Score.size(), runs);
  return ec == std::errc() ? runs : 0;
}

void Multiplayer::Reset() {
  roomType = 0;
  overs = 2;
  oversCount = 2;
  playerCount = 0;
  isHost = 0;
  roomID.clear();
  playerList = {};
  oversData.clear();
  playerScores.clear();
  entryTickets = 1;
  winningCoins2 = {500, 400, 300, 200, 100};
  winningCoins5 = {1000, 800, 600, 400, 200};
  isInMultiplayer = false;
}

void Multiplayer::SetPlayerList(const std::string& list) {
  std::vector<std::string> parts;
  size_t start = 0;
  // "7|Ann|9|Bob" splits into four parts. An empty list skips the loop and leaves all slots empty.
  while (start <= list.size() && !list.empty()) {
    size_t bar = list.find('|', start);
    parts.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  playerList = {};
  int count = 0;
  // Takes parts in pairs, so a last id without a name is dropped, as is everything after the fifth
  // player.
  for (size_t i = 0; i + 1 < parts.size() && count < 5; i += 2) {
    // Wrapping the text as a JSON string lets JsonInt parse it strictly. An unreadable id becomes
    // -1, but the slot still counts as taken.
    auto id = JsonInt(json(parts[i]));
    playerList[count].PlayerId = id.value_or(-1);
    playerList[count].PlayerName = parts[i + 1];
    ++count;
  }
  playerCount = count;
}

void Multiplayer::RemovePlayer(int playerId) {
  auto it = std::find_if(playerList.begin(), playerList.begin() + playerCount,
                         [&](const MultiplayerPlayer& p) { return p.PlayerId == playerId; });
  if (it == playerList.begin() + playerCount) return;
  // With three players and the first leaving, slots 1 and 2 move to 0 and 1; slot 2 is then reset
  // to the waiting text and the count becomes 2.
  std::move(it + 1, playerList.begin() + playerCount, it);
  playerList[--playerCount] = MultiplayerPlayer{};
}

void Multiplayer::AddPlayer(int playerId, const std::string& name) {
  if (playerCount >= 5) return;
  playerList[playerCount].PlayerId = playerId;
  playerList[playerCount].PlayerName = name;
  ++playerCount;
}

int Multiplayer::WinningsFor(int roomOvers, int rank) {
  if (rank < 1 || rank > 5) return 0;
  // Every length other than 2 overs uses the five-over table: rank 2 there pays 800.
  return roomOvers == 2 ? winningCoins2[rank - 1] : winningCoins5[rank - 1];
}

std::optional<int> JsonInt(const json& value) {
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // The bound lies inside the range of int, so the cast below cannot overflow. 4.0 passes as 4,
    // while 4.5 is refused.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 2e9) return std::nullopt;
    return static_cast<int>(d);
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12a" stops before the end and is refused.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<float> JsonFloat(const json& value) {
  double d;
  if (value.is_number()) {
    d = value.get<double>();
  } else if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars also accepts "nan" and "inf" as text, so the finite check is needed for strings
  // too.
  if (!std::isfinite(d) || std::abs(d) > 1000) return std::nullopt;
  return static_cast<float>(d);
}

namespace {

// May leave the array half filled when it fails; the caller then discards the over. Both limits
// are inclusive.
bool SixInts(const json& list, std::array<int, 6>& into, int lo, int hi) {
  if (!list.is_array() || list.size() != 6) return false;
  for (size_t i = 0; i < 6; ++i) {
    auto v = JsonInt(list[i]);
    if (!v || *v < lo || *v > hi) return false;
    into[i] = *v;
  }
  return true;
}

bool SixPoints(const json& list, std::array<Point3, 6>& into) {
  if (!list.is_array() || list.size() != 6) return false;
  for (size_t i = 0; i < 6; ++i) {
    const json& p = list[i];
    if (!p.is_array() || p.size() != 3) return false;
    auto x = JsonFloat(p[0]), y = JsonFloat(p[1]), z = JsonFloat(p[2]);
    // A spot is on the pitch: within a few metres of the stumps' line, between the creases.
    if (!x || !y || !z || std::abs(*x) > 3 || std::abs(*y) > 1 || std::abs(*z) > 10) return false;
    into[i] = {*x, *y, *z};
  }
  return true;
}

}  // namespace

std::optional<std::vector<MultiplayerOver>> ParseBallParameters(const json& list, int overs) {
  // A list longer than the match is accepted and the extra overs are ignored; a shorter one is
  // refused.
  if (!list.is_array() || overs < 1 || static_cast<int>(list.size()) < overs) return std::nullopt;
  std::vector<MultiplayerOver> out;
  for (int i = 0; i < overs; ++i) {
    const json& o = list[i];
    if (!o.is_object()) return std::nullopt;
    // A missing key yields a JSON null, which JsonInt refuses, so absent and malformed fields end
    // the same way.
    auto hand = JsonInt(o.value("bowlerHand", json()));
    auto side = JsonInt(o.value("bowlerSide", json()));
    auto type = JsonInt(o.value("bowlerType", json()));
    if (!hand || !side || !type) return std::nullopt;
    MultiplayerOver over;
    over.bowlerHand = *hand == 0 ? "left" : "right";
    over.bowlerSide = *side == 0 ? "left" : "right";
    // Only 0 and 1 are told apart; any other integer becomes "legspin".
    over.bowlerType = *type == 0 ? "fast" : *type == 1 ? "offspin" : "legspin";
    const json spot = o.value("bowlingSpot", json());
    if (!spot.is_object()) return std::nullopt;
    if (!SixInts(o.value("bowlingAngle", json()), over.bowlingAngle, -13, 13) ||
        !SixInts(o.value("bowlingSpeed", json()), over.bowlingSpeed, 1, 10) ||
        !SixPoints(spot.value("LHB", json()), over.bowlingSpotL) ||
        !SixPoints(spot.value("RHB", json()), over.bowlingSpotR)) {
      return std::nullopt;
    }
    out.push_back(std::move(over));
  }
  return out;
}

void SortAndRankScores(std::vector<MultiplayerScore>& scores) {
  // The stable sort keeps full ties in their incoming order, so tied rows do not swap places.
  std::stable_sort(scores.begin(), scores.end(), [](const MultiplayerScore& a, const MultiplayerScore& b) {
    bool a_left = a.PlayerId == -1, b_left = b.PlayerId == -1;
    if (a_left != b_left) return b_left;
    if (a.Runs() != b.Runs()) return a.Runs() > b.Runs();
    return a.Wickets < b.Wickets;
  });
  int rank = 0;
  for (size_t i = 0; i < scores.size(); ++i) {
    auto& s = scores[i];
    if (s.PlayerId == -1) {
      s.Rank = 0;
      s.RankPos = static_cast<int>(i);
      continue;
    }
    bool tie = i > 0 && scores[i - 1].PlayerId != -1 && scores[i - 1].Runs() == s.Runs() &&
               scores[i - 1].Wickets == s.Wickets;
    // A tie keeps the rank above and the next row takes its position: 20/1, 20/1 and 15/0 rank 1,
    // 1 and 3, while RankPos runs 0, 1, 2.
    if (!tie) rank = static_cast<int>(i) + 1;
    s.Rank = rank;
    s.RankPos = static_cast<int>(i);
  }
}

std::string RankText(int rank) {
  if (rank < 1) return "";
  int last_two = rank % 100;
  const char* suffix = "TH";
  // The last two digits decide first: 11 and 111 keep "TH", while 21 goes on to "ST".
  if (last_two < 11 || last_two > 13) {
    switch (rank % 10) {
      case 1: suffix = "ST"; break;
      case 2: suffix = "ND"; break;
      case 3: suffix = "RD"; break;
      default: break;
    }
  }
  return std::to_string(rank) + suffix;
}

std::string RankPositionText(int rank, int players) {
  return RankText(rank) + "/" + std::to_string(players);
}

std::string BallsLeftText(int roomOvers, int ballsFaced) {
  int total = roomOvers == 2 ? 12 : 30;
  int from = roomOvers == 2 ? 9 : 24;
  // In a two-over room 8 balls faced gives nothing, 9 gives "3 BALLS LEFT" and 12 gives "0 BALLS
  // LEFT".
  if (ballsFaced < from || ballsFaced > total) return "";
  int left = total - ballsFaced;
  return std::to_string(left) + (left == 1 ? " BALL LEFT" : " BALLS LEFT");
}

}  // namespace crease
