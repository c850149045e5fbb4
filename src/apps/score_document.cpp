/*
 * Renders the match state held in CONTROLLER in two forms, a JSON document and plain text. Both
 * walk the same list of innings, batting order first, and read the current totals and player
 * figures of the teams. Full names come from a list captured earlier, so the capture has to happen
 * before anything shortens the names in the team data. The result and the player of the match stay
 * empty until the match is marked as completed.
 */
#include "apps/score_document.h"

#include <sstream>

#include "game/core/controller.h"
#include "game/presentation/card_text.h"
#include "game/presentation/summary_rules.h"
#include "game/presentation/text_utils.h"

namespace apps {

using crease::CONTROLLER;
using crease::PlayerInfo;
using crease::TeamInfo;

namespace {

// The rows of a side's bowling lines: everyone who may bowl (a bowling style, not the
// keeper) and anyone else who bowled a ball.
std::vector<int> BowlingRows(const TeamInfo& team) {
  std::vector<int> rows;
  for (size_t i = 0; i < team.PlayerList.size(); ++i) {
    const PlayerInfo& p = team.PlayerList[i];
    const bool mayBowl = !p.BowlerList.Style.empty() && static_cast<int>(i) != team.KeeperIndex;
    // A keeper who did bowl still gets a row through the second test.
    if (mayBowl || p.BowlerList.BallsBowled > 0) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

// Both fields are indexes into CONTROLLER::TeamList.
struct Innings {
  int batting, bowling;
};

// Lists the innings begun so far. With my team 2, the opponent 5 and the opponent batting first,
// it gives {5, 2}, and adds {2, 5} once currentInnings is 1.
std::vector<Innings> PlayedInnings() {
  int my = CONTROLLER::myTeamIndex, opp = CONTROLLER::opponentTeamIndex;
  int first = CONTROLLER::meFirstBatting == 1 ? my : opp;
  int second = first == my ? opp : my;
  std::vector<Innings> innings{{first, second}};
  if (CONTROLLER::currentInnings == 1) innings.push_back({second, first});
  return innings;
}

bool MatchEnded() { return CONTROLLER::gameCompleted; }
const TeamInfo& MyTeam() { return CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex); }
const TeamInfo& OppTeam() { return CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex); }

// Decided afresh from the two teams on each call. The callers here check MatchEnded first, since a
// decision means nothing in mid-match.
crease::ResultDecision Result() {
  return crease::DecideResult(MyTeam(), OppTeam(), CONTROLLER::meFirstBatting,
                              CONTROLLER::totalWickets);
}

// Prefers the captured name and falls back to the name now in the team data when the capture has
// no such entry or an empty one. In the fallback, an index outside the team data makes `at` throw.
std::string FullName(const SquadNames& names, int team, int player) {
  if (team >= 0 && team < static_cast<int>(names.size()) && player >= 0 &&
      player < static_cast<int>(names[team].size()) && !names[team][player].empty()) {
    return names[team][player];
  }
  return CONTROLLER::TeamList.at(team).PlayerList.at(player).PlayerName;
}

}  // namespace

// Keeps the order of the teams and their players, because FullName looks names up by those same
// indexes.
SquadNames CaptureSquadNames() {
  SquadNames names;
  for (const TeamInfo& team : CONTROLLER::TeamList) {
    names.emplace_back();
    for (const PlayerInfo& p : team.PlayerList) {
      std::string name = p.PlayerName;
      // Blanks around the name in the data are not part of it.
      const size_t first = name.find_first_not_of(' ');
      const size_t last = name.find_last_not_of(' ');
      // For "  Ann " first is 2 and last is 4, which gives 3 characters. A name made up of blanks
      // is stored as empty, so FullName falls back to the team data.
      names.back().push_back(first == std::string::npos ? "" : name.substr(first, last - first + 1));
    }
  }
  return names;
}

std::string ResultLine() { return MatchEnded() ? Result().line : ""; }

std::string ManOfTheMatch(const SquadNames& fullNames) {
  if (!MatchEnded()) return "";
  const crease::ManOfTheMatch best = crease::ChooseManOfTheMatch(MyTeam(), OppTeam(), Result());
  // A negative index means there is no player to name, so the text of the choice is returned as it
  // is.
  if (best.player < 0) return best.text;
  const int team = best.fromMyTeam ? CONTROLLER::myTeamIndex : CONTROLLER::opponentTeamIndex;
  return crease::ManOfTheMatchText(FullName(fullNames, team, best.player),
                                   CONTROLLER::TeamList.at(team).teamName);
}

nlohmann::json ScoreDocument(const SquadNames& fullNames) {
  nlohmann::json doc;
  doc["innings"] = nlohmann::json::array();
  for (const Innings& inn : PlayedInnings()) {
    const TeamInfo& bat = CONTROLLER::TeamList.at(inn.batting);
    const TeamInfo& bowl = CONTROLLER::TeamList.at(inn.bowling);
    nlohmann::json j;
    j["team"] = bat.teamName;
    j["runs"] = bat.currentMatchScores;
    j["wickets"] = bat.currentMatchWickets;
    j["balls"] = bat.currentMatchBalls;
    j["extras"] = bat.currentMatchExtras;
    j["batting"] = nlohmann::json::array();
    for (size_t n = 0; n < bat.PlayerList.size(); ++n) {
      const auto& b = bat.PlayerList[n].BatsmanList;
      // Every member of the squad gets an entry, whether he batted or not; the status tells them
      // apart. The strike rate arrives as text and is converted, so the document holds a number.
      j["batting"].push_back({{"name", FullName(fullNames, inn.batting, static_cast<int>(n))},
                              {"status", b.Status},
                              {"runs", b.RunsScored},
                              {"balls", b.BallsPlayed},
                              {"fours", b.Fours},
                              {"sixes", b.Sixes},
                              {"strikeRate", std::stoi(crease::GetStrikeRate(b.RunsScored, b.BallsPlayed))}});
    }
    j["bowling"] = nlohmann::json::array();
    for (int i : BowlingRows(bowl)) {
      const PlayerInfo& p = bowl.PlayerList[i];
      const auto& b = p.BowlerList;
      // The economy is computed in whole hundredths and divided at the end: 725 becomes 7.25.
      j["bowling"].push_back(
          {{"name", FullName(fullNames, inn.bowling, i)},
           {"kind", crease::GetBowlerType(b.bowlingRank, b.BowlingHand)},
           {"overs", crease::OversText(b.BallsBowled)},
           {"maidens", b.Maiden},
           {"runs", b.RunsGiven},
           {"wickets", b.Wicket},
           {"economy", crease::EconomyHundredths(b.RunsGiven, b.BallsBowled) / 100.0}});
    }
    j["fallOfWickets"] = nlohmann::json::array();
    for (const crease::FallOfWicket& fall : crease::FallOfWicketsOrder(bat)) {
      j["fallOfWickets"].push_back({{"wicket", fall.wicket},
                                    {"runs", fall.runs},
                                    {"name", FullName(fullNames, inn.batting, fall.player)}});
    }
    doc["innings"].push_back(j);
  }
  doc["result"] = ResultLine();
  doc["manOfTheMatch"] = ManOfTheMatch(fullNames);
  return doc;
}

// Writes the cards of each innings, then the score lines together, then the ending. The simulation
// command edits the tail of this text for the challenge modes, so the order and number of the
// closing lines matter there.
std::string ScoreText(const SquadNames& fullNames) {
  std::ostringstream out;
  for (const Innings& inn : PlayedInnings()) {
    const TeamInfo& bat = CONTROLLER::TeamList.at(inn.batting);
    const TeamInfo& bowl = CONTROLLER::TeamList.at(inn.bowling);
    out << crease::BattingCardText(bat);
    out << "Fall of wickets:";
    const std::vector<std::string> falls = crease::FallOfWickets(
        bat, [&](int player) { return FullName(fullNames, inn.batting, player); });
    for (size_t n = 0; n < falls.size(); ++n) out << (n ? ", " : " ") << falls[n];
    out << "\n\n" << crease::BowlingCardText(bowl, BowlingRows(bowl)) << "\n";
  }
  for (const Innings& inn : PlayedInnings()) {
    const TeamInfo& t = CONTROLLER::TeamList.at(inn.batting);
    out << t.teamName << ": " << crease::ScoreLine(t) << "\n";
  }
  if (!MatchEnded()) {
    // The simulation command searches for exactly these words with their newline, so the wording
    // has to stay the same in both places.
    out << "Match not finished\n";
    return out.str();
  }
  const crease::ResultDecision result = Result();
  out << result.line << "\n";
  const std::string best = ManOfTheMatch(fullNames);
  // Left out when there is no text, which avoids a blank line at the end.
  if (!best.empty()) out << best << "\n";
  return out.str();
}

}  // namespace apps
