/*
 * Works out the summary of a match from the two sides' TeamInfo records, keeping no state of its
 * own. PlayerPoints and PlayerRole feed CandidateWinsTie, with which BestPlayer settles equal
 * points, and ChooseManOfTheMatch then picks the side whose best player counts, so it needs the
 * ResultDecision first. The top-three lists are ranked apart from the points, batsmen by runs and
 * bowlers by economy. Players travel as indices into PlayerList with -1 for nobody, and
 * SummaryText joins all the pieces into one text.
 */
#include "game/presentation/summary_rules.h"

#include "game/presentation/card_text.h"
#include "game/presentation/text_utils.h"

namespace crease {

namespace {

// Turns away -1 as well, the mark of an empty slot or of no best player, so callers can pass such
// an index on without a check of their own.
bool InSquad(const TeamInfo& team, int player) {
  return player >= 0 && player < static_cast<int>(team.PlayerList.size());
}

std::string Margin(int margin, const char* one, const char* many) {
  return std::to_string(margin) + (margin < 2 ? one : many);
}

}  // namespace

ResultDecision DecideResult(const TeamInfo& my, const TeamInfo& opp, int meFirstBatting,
                         int totalWickets) {
  ResultDecision result;
  const int mine = my.currentMatchScores, theirs = opp.currentMatchScores;
  if (mine == theirs) {
    // A tie carries the same gameWonBy as a defeat, so a caller has to look at MatchTie first, as
    // ChooseManOfTheMatch does.
    result.gameWonBy = 1;
    result.MatchTie = true;
    result.line = "Match Tied";
    return result;
  }
  const bool iWon = mine > theirs;
  const TeamInfo& winner = iWon ? my : opp;
  // True when the winner, whichever side it is, batted first. If the opponent won and
  // meFirstBatting is 0, both operands are false and therefore equal, so a 150 to 160 defeat is
  // lost by 10 runs. A winner that batted second wins by the wickets it has left: 10 in all and 3
  // lost make 7 wickets.
  const bool winnerBattedFirst = iWon == (meFirstBatting == 1);
  const std::string margin =
      winnerBattedFirst ? Margin(iWon ? mine - theirs : theirs - mine, " run", " runs")
                        : Margin(totalWickets - winner.currentMatchWickets, " wicket", " wickets");
  result.gameWonBy = iWon ? 0 : 1;
  result.line = (iWon ? std::string("You") : opp.teamName) + " won the match by " + margin;
  return result;
}

std::string ScoreLine(const TeamInfo& team) {
  return std::to_string(team.currentMatchScores) + "/" + std::to_string(team.currentMatchWickets) +
         " in " + OversText(team.currentMatchBalls) + " Overs";
}

// Each term is a whole number, so 38 runs and 2 wickets give 7 + 6 = 13, and fewer than 5 runs add
// nothing.
int PlayerPoints(const TeamInfo& team, int player) {
  if (!InSquad(team, player)) return 0;
  const PlayerInfo& p = team.PlayerList[player];
  // runs × 0.2 truncated, in whole numbers so that 35 runs are 7 points, never 6.
  return p.BatsmanList.RunsScored / 5 + p.BowlerList.Wicket * 3;
}

// The role follows from this match's figures alone: a single run makes a batsman and a single
// wicket a bowler. The words returned are compared literally in CandidateWinsTie, so both places
// must change together.
std::string PlayerRole(const TeamInfo& team, int player) {
  if (!InSquad(team, player)) return "";
  const PlayerInfo& p = team.PlayerList[player];
  const bool bats = p.BatsmanList.RunsScored >= 1, bowls = p.BowlerList.Wicket >= 1;
  if (bats && bowls) return "AllRounder";
  if (bats) return "Batsman";
  if (bowls) return "Bowler";
  return "";
}

// An all-rounder beats any other role. Within one role the thriftier player wins, and between the
// two plain roles the batsman does: 15 runs and 1 wicket are both 3 points, and the batsman is
// preferred in whichever order the two are met. False keeps the current best, so full equality
// favours the earlier index.
bool CandidateWinsTie(const TeamInfo& team, int candidate, int best) {
  const std::string c = PlayerRole(team, candidate), b = PlayerRole(team, best);
  if (c == "AllRounder" && b != "AllRounder") return true;
  if (c != "AllRounder" && b == "AllRounder") return false;
  const PlayerInfo* cp = InSquad(team, candidate) ? &team.PlayerList[candidate] : nullptr;
  const PlayerInfo* bp = InSquad(team, best) ? &team.PlayerList[best] : nullptr;
  if (!cp || !bp) return false;
  // Two all-rounders are compared by balls faced only; their bowling does not enter.
  if ((c == "Batsman" && b == "Batsman") || (c == "AllRounder" && b == "AllRounder"))
    return cp->BatsmanList.BallsPlayed < bp->BatsmanList.BallsPlayed;
  if (c == "Bowler" && b == "Bowler") return cp->BowlerList.RunsGiven < bp->BowlerList.RunsGiven;
  return c == "Batsman" && b == "Bowler";
}

int BestPlayer(const TeamInfo& team) {
  int best = -1, bestPoints = 0;
  for (int i = 0; i < static_cast<int>(team.PlayerList.size()); ++i) {
    const int points = PlayerPoints(team, i);
    // Without the lower bound a player with no points would tie with the starting value 0 while
    // best is still -1.
    if (points >= 1 && points == bestPoints) {
      if (CandidateWinsTie(team, i, best)) best = i;
    } else if (points > 0 && points > bestPoints) {
      best = i;
      bestPoints = points;
    }
  }
  return best;
}

std::string ManOfTheMatchText(const std::string& playerName, const std::string& teamName) {
  return "Man of the Match: " + playerName + " (" + teamName + ")";
}

ManOfTheMatch ChooseManOfTheMatch(const TeamInfo& my, const TeamInfo& opp,
                                  const ResultDecision& result) {
  ManOfTheMatch choice;
  // After a tie both sides' best players compete. A side without one passes -1, which is worth 0
  // points, and equal points go to the player's own side. After a decided match only the winning
  // side is searched, even if a loser has more points.
  if (result.MatchTie) {
    const int mine = BestPlayer(my), theirs = BestPlayer(opp);
    choice.fromMyTeam = !(PlayerPoints(opp, theirs) > PlayerPoints(my, mine));
    choice.player = choice.fromMyTeam ? mine : theirs;
  } else {
    choice.fromMyTeam = result.gameWonBy == 0;
    choice.player = BestPlayer(choice.fromMyTeam ? my : opp);
  }
  if (choice.player >= 0) {
    const TeamInfo& team = choice.fromMyTeam ? my : opp;
    choice.text = ManOfTheMatchText(team.PlayerList[choice.player].PlayerName, team.teamName);
  }
  return choice;
}

namespace {

// Puts `candidate` in front of slot k and moves the later occupants down; the last falls off.
void InsertAt(TopThree& slots, size_t k, int candidate) {
  // Runs from the back so that each index is copied before it is overwritten: putting 9 at slot 1
  // of {4, 7, 2} gives {4, 9, 7}.
  for (size_t j = slots.size() - 1; j > k; --j) slots[j] = slots[j - 1];
  slots[k] = candidate;
}

}  // namespace

// Inserts each scorer in front of the first slot he beats, which keeps the list sorted throughout.
// With A 30 off 20, B 45 off 30 and C 30 off 15 the list goes A, then B A, then B C A. Full
// equality leaves the earlier player ahead.
TopThree TopThreeBatsmen(const TeamInfo& team) {
  TopThree slots{-1, -1, -1};
  for (int i = 0; i < static_cast<int>(team.PlayerList.size()); ++i) {
    const BatsmenInfo& cand = team.PlayerList[i].BatsmanList;
    // Every candidate past this point has a run, so he beats an empty slot, which counts as 0.
    if (cand.RunsScored <= 0) continue;
    for (size_t k = 0; k < slots.size(); ++k) {
      const int occRuns = slots[k] < 0 ? 0 : team.PlayerList[slots[k]].BatsmanList.RunsScored;
      const int occBalls = slots[k] < 0 ? 0 : team.PlayerList[slots[k]].BatsmanList.BallsPlayed;
      if (occRuns < cand.RunsScored || (occRuns == cand.RunsScored && cand.BallsPlayed < occBalls)) {
        InsertAt(slots, k, i);
        break;
      }
    }
  }
  return slots;
}

TopThree TopThreeBowlers(const TeamInfo& team) {
  constexpr int kEmptySlotEconomy = 100 * 100;  // an empty slot counts as economy 100
  TopThree slots{-1, -1, -1};
  for (int i = 0; i < static_cast<int>(team.PlayerList.size()); ++i) {
    const BowlerInfo& cand = team.PlayerList[i].BowlerList;
    // Someone who has not bowled has no economy to rank, and his 0 balls never reach
    // EconomyHundredths.
    if (cand.BallsBowled <= 0) continue;
    const int econ = EconomyHundredths(cand.RunsGiven, cand.BallsBowled);
    // Lower economy comes first whatever the wickets. A bowler whose economy is above the empty
    // slot's value finds no place, even in an empty list.
    for (size_t k = 0; k < slots.size(); ++k) {
      int occEcon = kEmptySlotEconomy, occWickets = 0, occBalls = 0;
      if (slots[k] >= 0) {
        const BowlerInfo& occ = team.PlayerList[slots[k]].BowlerList;
        occEcon = EconomyHundredths(occ.RunsGiven, occ.BallsBowled);
        occWickets = occ.Wicket;
        occBalls = occ.BallsBowled;
      }
      if (occEcon > econ ||
          (occEcon == econ && (occWickets < cand.Wicket || occBalls < cand.BallsBowled))) {
        InsertAt(slots, k, i);
        break;
      }
    }
  }
  return slots;
}

SummaryBattingCell MakeSummaryBattingCell(const TeamInfo& team, int player) {
  if (!InSquad(team, player)) return {"-", "-", "-"};
  const PlayerInfo& p = team.PlayerList[player];
  const BatsmenInfo& bat = p.BatsmanList;
  return {p.PlayerName, std::to_string(bat.RunsScored) + (bat.Status == "not out" ? "*" : ""),
          std::to_string(bat.BallsPlayed)};
}

SummaryBowlingCell MakeSummaryBowlingCell(const TeamInfo& team, int player) {
  if (!InSquad(team, player)) return {"-", "-", "-", "-"};
  const PlayerInfo& p = team.PlayerList[player];
  const BowlerInfo& bowl = p.BowlerList;
  return {p.PlayerName, OversText(bowl.BallsBowled), std::to_string(bowl.RunsGiven),
          std::to_string(bowl.Wicket)};
}

std::string SummaryText(const TeamInfo& my, const TeamInfo& opp, int meFirstBatting,
                        int totalWickets) {
  const ResultDecision result = DecideResult(my, opp, meFirstBatting, totalWickets);
  std::string out = result.line + "\n";
  for (const TeamInfo* team : {&my, &opp}) {
    out += team->teamName + " " + ScoreLine(*team) + "\n";
    // All three slots are printed, so a side with fewer scorers gets rows of dashes.
    for (int b : TopThreeBatsmen(*team)) {
      const SummaryBattingCell cell = MakeSummaryBattingCell(*team, b);
      out += "  " + cell.name + " " + cell.runs + " (" + cell.balls + ")\n";
    }
    for (int b : TopThreeBowlers(*team)) {
      const SummaryBowlingCell cell = MakeSummaryBowlingCell(*team, b);
      out += "  " + cell.name + " " + cell.wickets + "-" + cell.runs + " (" + cell.overs + ")\n";
    }
  }
  const ManOfTheMatch motm = ChooseManOfTheMatch(my, opp, result);
  if (!motm.text.empty()) out += motm.text + "\n";
  return out;
}

}  // namespace crease
