/*
 * Holds the squad checks and the conversions between player records and what the squad page and
 * editor show, as functions that keep no state. SquadFailure counts marks over the listed rows and
 * returns an id that SquadFailureMessage turns into text; after a pass, ApplySquadOrder records
 * captain, keeper and bowling order in the team. The bowling functions map between toggle
 * positions and stored codes, and the name functions check, trim and shorten UTF-8 text.
 */
#include "game/core/squad_rules.h"

#include <algorithm>
#include <cstdint>

namespace crease {

namespace {

// The listed players of a side who carry a mark: how many and the row of the first.
struct MarkCount {
  int count = 0;
  int first = -1;
};

template <class Marked>
MarkCount CountMarks(const TeamInfo& team, Marked marked) {
  MarkCount out;
  // Players beyond the listed rows are not counted, so a captain's mark further down neither helps
  // nor breaks a squad.
  const int rows = std::min<int>(kListedPlayers, static_cast<int>(team.PlayerList.size()));
  for (int i = 0; i < rows; ++i) {
    if (!marked(team.PlayerList[i])) continue;
    if (out.count++ == 0) out.first = i;
  }
  return out;
}

bool Bowls(const PlayerInfo& p) { return !p.BowlerList.bowlingRank.empty(); }

// One UTF-8 character from `text` at `at`; false for a malformed sequence.
bool NextCodePoint(std::string_view text, size_t& at, uint32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  if (lead < 0x80) extra = 0;
  else if ((lead & 0xE0) == 0xC0) extra = 1;
  else if ((lead & 0xF0) == 0xE0) extra = 2;
  else if ((lead & 0xF8) == 0xF0) extra = 3;
  else return false;
  // Catches a sequence cut off by the end of the text before a byte past it is read.
  if (at + extra >= text.size()) return false;
  // The mask keeps the lead byte's payload. For the bytes C3 A9, extra is 1 and the mask 0x1F: C3
  // gives 3, and (3 << 6) | 0x29 = 0xE9.
  cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  at += extra + 1;
  return true;
}

// Letters of the Latin alphabets (with their accented forms), digits, hyphen and blank.
bool AllowedInName(uint32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) return true;
  if (cp == '-' || cp == ' ') return true;
  // The two excluded values are the multiplication and division signs, which sit among the
  // letters.
  return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7;
}

size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

int SquadFailure(const TeamInfo& mine, const TeamInfo* opponent) {
  auto captains = [](const PlayerInfo& p) { return p.isCaptain; };
  auto keepers = [](const PlayerInfo& p) { return p.isKeeper; };
  auto check = [](MarkCount marks, int many, int none) { return marks.count > 1 ? many : marks.count == 0 ? none : 0; };
  auto bowlers = [](const TeamInfo& team) {
    int n = CountMarks(team, Bowls).count;
    return n < 5 || n > 7;
  };
  // Captains of both sides come first, then keepers, then bowlers, and the first failure ends the
  // check: if the opponent has no captain and the player's team no keeper, the answer is 4, not 6.
  if (int id = check(CountMarks(mine, captains), 1, 2)) return id;
  if (opponent) {
    if (int id = check(CountMarks(*opponent, captains), 3, 4)) return id;
  }
  if (int id = check(CountMarks(mine, keepers), 5, 6)) return id;
  if (opponent) {
    if (int id = check(CountMarks(*opponent, keepers), 7, 8)) return id;
  }
  if (bowlers(mine)) return 9;
  if (opponent && bowlers(*opponent)) return 10;
  return 0;
}

std::string SquadFailureMessage(int id) {
  switch (id) {
    case 1: return "There should be only one captain in your team";
    case 2: return "Please choose your team's captain.";
    case 3: return "There should be only one captain in opponent team";
    case 4: return "Please choose your opponent team's captain";
    case 5: return "There should be only one wicket keeper in your team";
    case 6: return "Please choose your team's wicket keeper.";
    case 7: return "There should be only one wicket keeper in opponent team";
    case 8: return "Please choose your opponent team's wicket keeper.";
    case 9: return "There should be a minimum 5 and maximum 7 bowlers in your team";
    case 10: return "There should be a minimum 5 and maximum 7 bowlers in opponent team";
    default: return "";
  }
}

void ApplySquadOrder(TeamInfo& team) {
  auto captain = CountMarks(team, [](const PlayerInfo& p) { return p.isCaptain; });
  auto keeper = CountMarks(team, [](const PlayerInfo& p) { return p.isKeeper; });
  if (captain.first >= 0) team.CaptainIndex = captain.first;
  if (keeper.first >= 0) team.KeeperIndex = keeper.first;
  const int rows = std::min<int>(kListedPlayers, static_cast<int>(team.PlayerList.size()));
  int order = 0;
  for (int i = 0; i < rows; ++i) {
    BowlerInfo& line = team.PlayerList[i].BowlerList;
    // Order counts from 1 in row order: bowlers in rows 6, 8 and 9 get 1, 2 and 3. Other players
    // keep the number they had.
    if (!line.bowlingRank.empty()) line.bowlingOrder = ++order;
  }
}

int BowlingKindToggleValue(int kind) {
  // Kinds 2 and 3 swap because the toggles show SPIN before OFF SPIN while the stored codes run
  // the other way. Each value above 0 is the code that BowlingKindOfCode reads, plus one.
  static constexpr int kValues[] = {0, 1, 3, 2, 4};
  return kind >= 0 && kind <= 4 ? kValues[kind] : 0;
}

int BowlingKindOfCode(const std::string& bowlingRank) {
  if (bowlingRank == "0") return 1;
  if (bowlingRank == "2") return 2;
  if (bowlingRank == "1") return 3;
  if (bowlingRank == "3") return 4;
  return 0;
}

void ApplyBowlingKind(BowlerInfo& line, int kind, const std::string& hand) {
  const bool left = hand == "L";
  switch (kind) {
    case 1: line.Style = left ? "Left Arm Medium Fast" : "Right Arm Medium Fast"; line.bowlingRank = "0"; break;
    case 2: line.Style = left ? "Slow left-arm orthodox" : "Legbreak googly"; line.bowlingRank = "2"; break;
    case 3: line.Style = left ? "Left Arm offbreak" : "Right Arm offbreak"; line.bowlingRank = "1"; break;
    case 4: line.Style = "Medium Pace"; line.bowlingRank = "3"; break;
    default:
      line.BowlingHand.clear();
      line.Style.clear();
      line.bowlingRank.clear();
      // Returns before the hand is set, so a player who does not bowl is left without one.
      return;
  }
  line.BowlingHand = left ? "L" : "R";
}

std::optional<std::string> PlayerNameProblem(std::string_view name) {
  for (size_t at = 0; at < name.size();) {
    uint32_t cp = 0;
    if (!NextCodePoint(name, at, cp) || !AllowedInName(cp)) return "Special characters are not allowed.";
  }
  // An empty name skips the loop and is refused here, as is one of blanks only.
  if (name.find_first_not_of(' ') == std::string_view::npos) return "Please enter player name.";
  return std::nullopt;
}

std::string StoredPlayerName(std::string_view name) {
  const size_t start = name.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(name.substr(start));
}

std::string ListedPlayerName(const std::string& name) {
  if (CharCount(name) <= 12) return name;
  size_t chars = 0, at = 0;
  while (at < name.size()) {
    // Stops at the first byte of the eleventh character, so ten remain and no multi-byte character
    // is split. A 13-character name becomes 10; one of 12 has already been returned whole.
    if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80 && chars++ == 10) break;
    ++at;
  }
  return name.substr(0, at);
}

}  // namespace crease
