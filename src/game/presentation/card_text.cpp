/*
 * Computes the figures and rows of the batting and bowling cards from a team's records. Small
 * formatters give the rates and labels, the line makers combine them per player, and the two text
 * functions lay those lines out in padded columns. Nothing is stored between calls, so each result
 * reflects the records at that moment. Player indices are positions in PlayerList throughout.
 */
#include "game/presentation/card_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/presentation/text_utils.h"

namespace crease {

// The quotient is truncated, not rounded: 2 off 3 gives 66. Widening to 64 bits comes before the
// multiplication, so large run counts do not overflow there.
std::string GetStrikeRate(int runs, int balls) {
  if (balls <= 0) return "0";
  // Whole-number arithmetic: the integer part of the exact quotient (29 off 100 is 29,
  // where a binary 0.29 × 100 would truncate to 28).
  return std::to_string(static_cast<int64_t>(runs) * 100 / balls);
}

// The factor 600 is six balls times a hundred. Comparing twice the remainder with the divisor
// finds the halfway case without fractions. For 3 off 16, 1800 / 16 is 112 remainder 8, an exact
// tie, and the even 112 stays; for 5 off 16, 187 is odd and becomes 188.
int EconomyHundredths(int runsGiven, int ballsBowled) {
  if (ballsBowled <= 0) return 0;
  const int64_t numerator = static_cast<int64_t>(runsGiven) * 600;
  int64_t q = numerator / ballsBowled;
  const int64_t twice_rem = (numerator % ballsBowled) * 2;
  if (twice_rem > ballsBowled || (twice_rem == ballsBowled && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

// A bowler who has bowled without conceding gets "0", which differs from the "0.0" of one who has
// not bowled.
std::string GetEconRate(int runsGiven, int ballsBowled) {
  if (ballsBowled <= 0) return "0.0";
  const int h = EconomyHundredths(runsGiven, ballsBowled);
  std::string text = std::to_string(h / 100);
  const int cents = h % 100;
  if (cents != 0) {
    char digits[4];
    // The leading zero matters: 805 hundredths must read "8.05", not "8.5". A trailing zero is
    // then dropped, so 850 reads "8.5".
    std::snprintf(digits, sizeof digits, "%02d", cents);
    std::string fraction = digits;
    if (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

std::string GetBowlerType(const std::string& code, const std::string& hand) {
  const bool left = hand == "L";
  if (code == "0") return left ? "LEFT ARM FAST" : "RIGHT ARM FAST";
  if (code == "1") return left ? "LEFT OFF SPIN" : "RIGHT OFF SPIN";
  if (code == "2") return left ? "LEFT LEG SPIN" : "RIGHT LEG SPIN";
  if (code == "3") return left ? "LEFT ARM MEDIUM" : "RIGHT ARM MEDIUM";
  return "";
}

// Throws if the index is outside the squad. The atCrease test uses the stored lower-case status,
// since the upper-case copy in the line would not match "not out".
BattingLine MakeBattingLine(const TeamInfo& team, int player) {
  const PlayerInfo& p = team.PlayerList.at(player);
  const BatsmenInfo& bat = p.BatsmanList;
  BattingLine line;
  line.player = player;
  line.name = UpperCase(p.ScoreboardName);
  line.status = UpperCase(bat.Status);
  line.runs = bat.RunsScored;
  line.balls = bat.BallsPlayed;
  line.fours = bat.Fours;
  line.sixes = bat.Sixes;
  line.strikeRate = GetStrikeRate(bat.RunsScored, bat.BallsPlayed);
  line.atCrease = bat.Status == "not out";
  return line;
}

std::vector<BattingLine> BattingCardLines(const TeamInfo& team) {
  std::vector<BattingLine> lines;
  for (size_t i = 0; i < team.PlayerList.size(); ++i)
    lines.push_back(MakeBattingLine(team, static_cast<int>(i)));
  return lines;
}

// The kind label comes from bowlingRank, while PlayersWhoBowl looks at Style; the two fields are
// independent here.
BowlingLine MakeBowlingLine(const TeamInfo& team, int player) {
  const PlayerInfo& p = team.PlayerList.at(player);
  const BowlerInfo& bowl = p.BowlerList;
  BowlingLine line;
  line.player = player;
  line.name = UpperCase(p.ScoreboardName);
  line.kind = GetBowlerType(bowl.bowlingRank, bowl.BowlingHand);
  line.overs = bowl.BallsBowled > 0 ? OversText(bowl.BallsBowled) : "0";
  line.maidens = bowl.Maiden;
  line.runs = bowl.RunsGiven;
  line.wickets = bowl.Wicket;
  line.economy = GetEconRate(bowl.RunsGiven, bowl.BallsBowled);
  return line;
}

// The range check keeps at() in MakeBowlingLine from throwing. An index listed twice gives two
// lines.
std::vector<BowlingLine> BowlingCardLines(const TeamInfo& team, const std::vector<int>& bowlers) {
  std::vector<BowlingLine> lines;
  for (int index : bowlers)
    if (index >= 0 && index < static_cast<int>(team.PlayerList.size()))
      lines.push_back(MakeBowlingLine(team, index));
  return lines;
}

// Uses the team's own running totals; they are not summed from the players' lines.
CardTotals MakeCardTotals(const TeamInfo& team) {
  return {std::to_string(team.currentMatchScores) + "/" + std::to_string(team.currentMatchWickets),
          "EXTRAS " + std::to_string(team.currentMatchExtras),
          "OVERS " + OversText(team.currentMatchBalls)};
}

std::vector<int> PlayersWhoBowl(const TeamInfo& team) {
  std::vector<int> bowlers;
  for (size_t i = 0; i < team.PlayerList.size(); ++i)
    if (!team.PlayerList[i].BowlerList.Style.empty()) bowlers.push_back(static_cast<int>(i));
  return bowlers;
}

// An empty status means he has not batted and "not out" that he is still in, so every other status
// counts as a dismissal.
std::vector<FallOfWicket> FallOfWicketsOrder(const TeamInfo& team) {
  std::vector<int> out;
  for (size_t i = 0; i < team.PlayerList.size(); ++i) {
    const std::string& status = team.PlayerList[i].BatsmanList.Status;
    if (!status.empty() && status != "not out") out.push_back(static_cast<int>(i));
  }
  // The stable sort keeps squad order among equal scores. Falls at 40, 12 and 40 for players 0, 1
  // and 2 give the order 1, 0, 2.
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    return team.PlayerList[a].BatsmanList.FOW < team.PlayerList[b].BatsmanList.FOW;
  });
  std::vector<FallOfWicket> order;
  for (size_t n = 0; n < out.size(); ++n)
    order.push_back({static_cast<int>(n + 1), team.PlayerList[out[n]].BatsmanList.FOW, out[n]});
  return order;
}

std::vector<std::string> FallOfWickets(const TeamInfo& team,
                                       const std::function<std::string(int player)>& nameOf) {
  std::vector<std::string> texts;
  for (const FallOfWicket& fall : FallOfWicketsOrder(team)) {
    const std::string name =
        nameOf ? nameOf(fall.player) : UpperCase(team.PlayerList[fall.player].ScoreboardName);
    // Written as cricket writes it: wicket, then the score it fell at ("2-40").
    texts.push_back(std::to_string(fall.wicket) + "-" + std::to_string(fall.runs) + " (" + name + ")");
  }
  return texts;
}

namespace {

std::string Pad(const std::string& text, size_t width) {
  // Pads by characters, not bytes, so names with accents keep the columns straight.
  size_t chars = 0;
  // In UTF-8, continuation bytes have 10 as their top bits and are not counted, so a two-byte
  // accented letter counts as one character.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  // Text that fills or exceeds the width is not cut but gets one space, so neighbouring columns
  // never run together, though the rest of that row shifts right.
  return chars >= width ? text + " " : text + std::string(width - chars, ' ');
}

}  // namespace

// The team name takes 40 columns, the 14 for the name plus the 26 for the status in the rows
// below. Change these widths together.
std::string BattingCardText(const TeamInfo& team) {
  std::string out = Pad(UpperCase(team.teamName), 40) + Pad("R", 5) + Pad("B", 5) + Pad("4s", 4) +
                    Pad("6s", 4) + "SR\n";
  for (const BattingLine& line : BattingCardLines(team)) {
    out += Pad(line.name, 14) + Pad(line.status, 26) + Pad(std::to_string(line.runs), 5) +
           Pad(std::to_string(line.balls), 5) + Pad(std::to_string(line.fours), 4) +
           Pad(std::to_string(line.sixes), 4) + line.strikeRate + "\n";
  }
  const CardTotals totals = MakeCardTotals(team);
  out += totals.extras + "   " + totals.score + "   " + totals.overs + "\n";
  return out;
}

// The heading's 14 and 18 match the name and kind columns of the rows.
std::string BowlingCardText(const TeamInfo& team, const std::vector<int>& bowlers) {
  std::string out = Pad(UpperCase(team.teamName), 14) + Pad("", 18) + Pad("O", 6) + Pad("M", 4) +
                    Pad("R", 5) + Pad("W", 4) + "ECON\n";
  for (const BowlingLine& line : BowlingCardLines(team, bowlers)) {
    out += Pad(line.name, 14) + Pad(line.kind, 18) + Pad(line.overs, 6) +
           Pad(std::to_string(line.maidens), 4) + Pad(std::to_string(line.runs), 5) +
           Pad(std::to_string(line.wickets), 4) + line.economy + "\n";
  }
  return out;
}

}  // namespace crease
