// The match summary read from the records. The result and the player of the match follow the
// game's summary rules; this stays local to the tool until the summary screen provides them.
#include "apps/score_document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/core/controller.h"

namespace apps {

using crease::CONTROLLER;
using crease::PlayerInfo;
using crease::TeamInfo;

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string OversText(int balls) { return std::to_string(balls / 6) + "." + std::to_string(balls % 6); }

int StrikeRate(const crease::BatsmenInfo& b) {
  return b.BallsPlayed <= 0 ? 0 : static_cast<int>(100.0 * b.RunsScored / b.BallsPlayed);
}

// Runs per six balls, rounded to two decimals with halves to even.
double Economy(const crease::BowlerInfo& b) {
  if (b.BallsBowled <= 0) return 0.0;
  double value = static_cast<double>(b.RunsGiven) / b.BallsBowled * 6.0 * 100.0;
  return std::nearbyint(value) / 100.0;
}

std::string EconomyText(const crease::BowlerInfo& b) {
  if (b.BallsBowled <= 0) return "0.0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", Economy(b));
  std::string text = buffer;
  while (text.size() > 3 && text.back() == '0') text.pop_back();
  return text;
}

std::string KindLabel(const crease::BowlerInfo& b) {
  bool left = b.BowlingHand == "L";
  const std::string& code = b.bowlingRank;
  if (code == "0") return left ? "LEFT ARM FAST" : "RIGHT ARM FAST";
  if (code == "1") return left ? "LEFT OFF SPIN" : "RIGHT OFF SPIN";
  if (code == "2") return left ? "LEFT LEG SPIN" : "RIGHT LEG SPIN";
  if (code == "3") return left ? "LEFT ARM MEDIUM" : "RIGHT ARM MEDIUM";
  return "";
}

std::string CardName(const PlayerInfo& p) {
  return Upper(p.ScoreboardName.empty() ? p.PlayerName : p.ScoreboardName);
}

bool Bowls(const TeamInfo& team, size_t i) {
  const PlayerInfo& p = team.PlayerList[i];
  return p.BowlerList.BallsBowled > 0 || (!p.BowlerList.Style.empty() && static_cast<int>(i) != team.KeeperIndex);
}

struct Innings {
  int batting, bowling;
};

std::vector<Innings> PlayedInnings() {
  int my = CONTROLLER::myTeamIndex, opp = CONTROLLER::opponentTeamIndex;
  int first = CONTROLLER::meFirstBatting == 1 ? my : opp;
  int second = first == my ? opp : my;
  std::vector<Innings> innings{{first, second}};
  if (CONTROLLER::currentInnings == 1) innings.push_back({second, first});
  return innings;
}

std::vector<int> FallOfWicketsOrder(const TeamInfo& team) {
  std::vector<int> out;
  for (size_t i = 0; i < team.PlayerList.size(); ++i) {
    const std::string& s = team.PlayerList[i].BatsmanList.Status;
    if (!s.empty() && s != "not out") out.push_back(static_cast<int>(i));
  }
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    return team.PlayerList[a].BatsmanList.FOW < team.PlayerList[b].BatsmanList.FOW;
  });
  return out;
}

// --- Player of the match --------------------------------------------------------------------

int Wickets(const PlayerInfo& p) { return p.BowlerList.Wicket; }
int Points(const PlayerInfo& p) { return static_cast<int>(p.BatsmanList.RunsScored * 0.2 + Wickets(p) * 3); }
std::string Role(const PlayerInfo& p) {
  bool bat = p.BatsmanList.RunsScored >= 1, bowl = Wickets(p) >= 1;
  if (bat && bowl) return "AllRounder";
  if (bat) return "Batsman";
  if (bowl) return "Bowler";
  return "";
}
bool WinsTie(const PlayerInfo& candidate, const PlayerInfo& best) {
  std::string c = Role(candidate), b = Role(best);
  if (c == "AllRounder" && b != "AllRounder") return true;
  if (c != "AllRounder" && b == "AllRounder") return false;
  if (c == "Batsman" && b == "Batsman") return candidate.BatsmanList.BallsPlayed < best.BatsmanList.BallsPlayed;
  if (c == "Bowler" && b == "Bowler") return candidate.BowlerList.RunsGiven < best.BowlerList.RunsGiven;
  if (c == "Batsman" && b == "Bowler") return true;
  if (c == "AllRounder" && b == "AllRounder") return candidate.BatsmanList.BallsPlayed < best.BatsmanList.BallsPlayed;
  return false;
}
int BestPlayer(const TeamInfo& team) {
  int best = -1, bestPoints = 0;
  for (size_t i = 0; i < team.PlayerList.size(); ++i) {
    const PlayerInfo& p = team.PlayerList[i];
    int points = Points(p);
    if (best >= 0 && points >= 1 && points == bestPoints) {
      if (WinsTie(p, team.PlayerList[best])) best = static_cast<int>(i);
    } else if (points > 0 && points > bestPoints) {
      best = static_cast<int>(i);
      bestPoints = points;
    }
  }
  return best;
}

bool MatchEnded() { return CONTROLLER::gameCompleted; }

}  // namespace

std::string ResultLine() {
  if (!MatchEnded()) return "";
  const TeamInfo& my = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex);
  const TeamInfo& opp = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex);
  if (my.currentMatchScores == opp.currentMatchScores) return "Match Tied";
  bool iWon = my.currentMatchScores > opp.currentMatchScores;
  const TeamInfo& winner = iWon ? my : opp;
  const TeamInfo& loser = iWon ? opp : my;
  bool winnerFirst = (CONTROLLER::meFirstBatting == 1) == iWon;
  int margin = winnerFirst ? winner.currentMatchScores - loser.currentMatchScores
                           : CONTROLLER::totalWickets - winner.currentMatchWickets;
  std::string unit = winnerFirst ? (margin < 2 ? " run" : " runs") : (margin < 2 ? " wicket" : " wickets");
  std::string head = iWon ? "You won the match by " : opp.teamName + " won the match by ";
  return head + std::to_string(margin) + unit;
}

std::string ManOfTheMatch() {
  if (!MatchEnded()) return "";
  const TeamInfo& my = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex);
  const TeamInfo& opp = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex);
  int myBest = BestPlayer(my), oppBest = BestPlayer(opp);
  const TeamInfo* team = nullptr;
  int best = -1;
  if (my.currentMatchScores > opp.currentMatchScores) {
    team = &my, best = myBest;
  } else if (my.currentMatchScores < opp.currentMatchScores) {
    team = &opp, best = oppBest;
  } else {
    int myPoints = myBest >= 0 ? Points(my.PlayerList[myBest]) : 0;
    int oppPoints = oppBest >= 0 ? Points(opp.PlayerList[oppBest]) : 0;
    if (oppPoints > myPoints) team = &opp, best = oppBest;
    else team = &my, best = myBest;
  }
  if (best < 0) return "";
  return "Man of the Match: " + team->PlayerList[best].PlayerName + " (" + team->teamName + ")";
}

nlohmann::json ScoreDocument() {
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
    for (const PlayerInfo& p : bat.PlayerList) {
      const auto& b = p.BatsmanList;
      j["batting"].push_back({{"name", p.PlayerName}, {"status", b.Status}, {"runs", b.RunsScored},
                              {"balls", b.BallsPlayed}, {"fours", b.Fours}, {"sixes", b.Sixes},
                              {"strikeRate", StrikeRate(b)}});
    }
    j["bowling"] = nlohmann::json::array();
    for (size_t i = 0; i < bowl.PlayerList.size(); ++i) {
      if (!Bowls(bowl, i)) continue;
      const PlayerInfo& p = bowl.PlayerList[i];
      const auto& b = p.BowlerList;
      j["bowling"].push_back({{"name", p.PlayerName}, {"kind", KindLabel(b)}, {"overs", OversText(b.BallsBowled)},
                              {"maidens", b.Maiden}, {"runs", b.RunsGiven}, {"wickets", b.Wicket},
                              {"economy", Economy(b)}});
    }
    j["fallOfWickets"] = nlohmann::json::array();
    int number = 0;
    for (int i : FallOfWicketsOrder(bat)) {
      j["fallOfWickets"].push_back(
          {{"wicket", ++number}, {"runs", bat.PlayerList[i].BatsmanList.FOW}, {"name", bat.PlayerList[i].PlayerName}});
    }
    doc["innings"].push_back(j);
  }
  doc["result"] = ResultLine();
  doc["manOfTheMatch"] = ManOfTheMatch();
  return doc;
}

std::string ScoreText() {
  std::ostringstream out;
  for (const Innings& inn : PlayedInnings()) {
    const TeamInfo& bat = CONTROLLER::TeamList.at(inn.batting);
    const TeamInfo& bowl = CONTROLLER::TeamList.at(inn.bowling);
    out << Upper(bat.teamName) << " BATTING\n";
    for (const PlayerInfo& p : bat.PlayerList) {
      const auto& b = p.BatsmanList;
      char line[160];
      std::snprintf(line, sizeof line, "  %-14s %-24s %4d %4d %4d\n", CardName(p).c_str(), Upper(b.Status).c_str(),
                    b.RunsScored, b.BallsPlayed, StrikeRate(b));
      out << line;
    }
    out << "  " << bat.currentMatchScores << "/" << bat.currentMatchWickets << "  EXTRAS " << bat.currentMatchExtras
        << "  OVERS " << OversText(bat.currentMatchBalls) << "\n";
    out << "  Fall of wickets:";
    int number = 0;
    for (int i : FallOfWicketsOrder(bat)) {
      out << (number ? ", " : " ");
      out << ++number << "-" << bat.PlayerList[i].BatsmanList.FOW << " ("
          << bat.PlayerList[i].PlayerName << ")";
    }
    out << "\n" << Upper(bowl.teamName) << " BOWLING\n";
    for (size_t i = 0; i < bowl.PlayerList.size(); ++i) {
      if (!Bowls(bowl, i)) continue;
      const PlayerInfo& p = bowl.PlayerList[i];
      const auto& b = p.BowlerList;
      char line[160];
      std::snprintf(line, sizeof line, "  %-14s %-18s %5s %3d %4d %3d %6s\n", CardName(p).c_str(), KindLabel(b).c_str(),
                    OversText(b.BallsBowled).c_str(), b.Maiden, b.RunsGiven, b.Wicket, EconomyText(b).c_str());
      out << line;
    }
    out << "\n";
  }
  for (const Innings& inn : PlayedInnings()) {
    const TeamInfo& t = CONTROLLER::TeamList.at(inn.batting);
    out << t.teamName << ": " << t.currentMatchScores << "/" << t.currentMatchWickets << " in "
        << OversText(t.currentMatchBalls) << " Overs\n";
  }
  std::string result = ResultLine();
  out << (result.empty() ? "Match not finished" : result) << "\n";
  std::string mom = ManOfTheMatch();
  if (!mom.empty()) out << mom << "\n";
  return out.str();
}

}  // namespace apps
