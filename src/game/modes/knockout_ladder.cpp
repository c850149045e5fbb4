/*
 * Plays a knock-out ladder stage by stage for three kinds of tournament. Parse turns the stored
 * text into a stage, a fixture index and one list per stage; CheckForTeam walks them, letting
 * SaveData settle fixtures between computer teams, and stops at the player's. ApplyPlayerResult
 * settles that one and walks on. Winners are written into later lists by Advance, and Store saves
 * the text and copies the fields to CONTROLLER's globals. The fields are the source and the
 * globals their mirror, so changes belong in the fields.
 */
#include "game/modes/knockout_ladder.h"

#include <algorithm>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/modes/text_fields.h"

namespace crease {

namespace {
constexpr const char* kTourKey = "tour";
constexpr const char* kStatusKey = "tstatus";
constexpr const char* kTieLostText =
    "Based on your net runrate, you are out of the tournament. Tough luck!";

LadderKind KindOf(GroupEdition edition) {
  return edition == GroupEdition::WorldCup ? LadderKind::WorldCup : LadderKind::League;
}
}  // namespace

std::string KnockoutStatusText(int stage) {
  switch (stage) {
    case 1: return "QUARTER FINAL";
    case 2: return "SEMI FINAL";
    case 3: return "FINAL";
    default: return "LEAGUE MATCH";
  }
}

KnockoutLadder::KnockoutLadder(ModeContext& context, GroupEdition edition)
    : context_(context), kind_(KindOf(edition)), edition_(edition) {}

// Stage 0, the group stage, exists for this kind alone. edition_ keeps its default here and serves
// merely as one part of the random stream's key in SaveData.
KnockoutLadder::KnockoutLadder(ModeContext& context)
    : context_(context), kind_(LadderKind::Knockout), stage_(0) {}

// Must match the layout of Text(): team 5 with overs index 2 gives "0&5&2&0&", the groups, then
// "&&&", which marks off the empty quarter-final, semi-final and final lists.
std::string KnockoutLadder::NewTournamentText(int myTeam, int oversIndex,
                                              const std::string& groups) {
  return "0&" + std::to_string(myTeam) + "&" + std::to_string(oversIndex) + "&0&" + groups +
         "&&&";
}

bool KnockoutLadder::Load() {
  std::optional<std::string> text =
      kind_ == LadderKind::Knockout
          ? context_.secure.GetString(kTourKey)
          : TournamentStore(context_, edition_).GetString(KeysOf(edition_).playOff);
  if (!text) return false;
  Parse(*text);
  MirrorGlobals();
  return true;
}

void KnockoutLadder::Parse(const std::string& text) {
  std::vector<std::string> f = SplitFields(text, '&');
  // Cleared first so that a short text cannot leave lists of an earlier parse behind.
  lists_ = {};
  if (kind_ == LadderKind::Knockout) {
    // Stage 4 is let through on purpose as "past the final"; CheckForTeam ends such a ladder
    // before it would index lists_, which has slots 0 to 3.
    stage_ = std::clamp(IntFieldOr(f, 0, 0), 0, 4);
    myTeam_ = IntFieldOr(f, 1, CONTROLLER::myTeamIndex);
    overs_ = IntFieldOr(f, 2, CONTROLLER::oversSelectedIndex);
    index_ = std::max(0, IntFieldOr(f, 3, 0));
    for (size_t s = 0; s < 4; ++s)
      if (f.size() > 4 + s) lists_[s] = f[4 + s];
  } else {
    stage_ = std::clamp(IntFieldOr(f, 0, 1), 1, 4);
    myTeam_ = IntFieldOr(f, 1, CONTROLLER::myTeamIndex);
    index_ = std::max(0, IntFieldOr(f, 2, 0));
    if (f.size() > 3) {
      std::vector<std::string> stages = SplitFields(f[3], '#');
      // Shifted by one so that the list position equals the stage number; slot 0 stays empty for
      // the play-offs.
      for (size_t s = 0; s < 3 && s < stages.size(); ++s) lists_[s + 1] = stages[s];
    }
  }
}

std::string KnockoutLadder::Text() const {
  if (kind_ == LadderKind::Knockout)
    return std::to_string(stage_) + "&" + std::to_string(myTeam_) + "&" + std::to_string(overs_) +
           "&" + std::to_string(index_) + "&" + lists_[0] + "&" + lists_[1] + "&" + lists_[2] +
           "&" + lists_[3];
  return std::to_string(stage_) + "&" + std::to_string(myTeam_) + "&" + std::to_string(index_) +
         "&" + lists_[1] + "#" + lists_[2] + "#" + lists_[3];
}

void KnockoutLadder::MirrorGlobals() {
  using C = CONTROLLER;
  C::myTeamIndex = myTeam_;
  switch (kind_) {
    case LadderKind::WorldCup:
      C::WCTournamentStage = stage_;
      C::WCLeagueMatchIndex = index_;
      break;
    case LadderKind::League:
      C::ZenithIndiaTournamentStage = stage_;
      C::ZenithIndiaLeagueMatchIndex = index_;
      break;
    case LadderKind::Knockout:
      C::TournamentStage = stage_;
      C::matchIndex = index_;
      C::oversSelectedIndex = overs_;
      C::quaterFinalList = lists_[1];
      C::semiFinalList = lists_[2];
      C::finalList = lists_[3];
      C::tournamentStr = std::to_string(stage_) + "&" + std::to_string(myTeam_) + "&" +
                         std::to_string(overs_) + "&" + std::to_string(index_) + "&" + lists_[0];
      C::tournamentStatus = KnockoutStatusText(stage_);
      break;
  }
}

void KnockoutLadder::Store() {
  // Has to run before the writes below, because the status text stored for the knockout tournament
  // is the global that MirrorGlobals sets.
  MirrorGlobals();
  if (kind_ == LadderKind::Knockout) {
    context_.secure.SetString(kTourKey, Text());
    context_.secure.SetString(kStatusKey, CONTROLLER::tournamentStatus);
  } else {
    TournamentStore(context_, edition_).SetString(KeysOf(edition_).playOff, Text());
  }
}

// Reads stage_ and index_ of the fixture just decided, so callers raise index_ afterwards. In a
// league with "4-1|6-2", a win for 4 puts 4 in the final list and 1 in the stage 2 list; a win for
// 6 then adds 6 to stage 2, and 2 is out. In the other kinds the winner moves up one stage and the
// loser is dropped.
void KnockoutLadder::Advance(int winner, int loser) {
  if (kind_ == LadderKind::League) {
    if (stage_ == 1 && index_ == 0) {  // qualifier 1: winner to the final, loser gets another go
      AdvanceIntoList(lists_[3], winner);
      AdvanceIntoList(lists_[2], loser);
    } else if (stage_ == 1) {  // eliminator
      AdvanceIntoList(lists_[2], winner);
    } else if (stage_ == 2) {  // qualifier 2
      AdvanceIntoList(lists_[3], winner);
    }
    return;
  }
  if (stage_ < 3) AdvanceIntoList(lists_[stage_ + 1], winner);
}

void KnockoutLadder::SaveData(int team1, int team2) {
  engine::Random random = context_.Stream(
      {static_cast<uint64_t>(kind_) + 10, static_cast<uint64_t>(edition_),
       static_cast<uint64_t>(stage_), static_cast<uint64_t>(index_)});
  int winner = AutoGenerate(kind_, stage_, CONTROLLER::TeamList, team1, team2, random);
  if (winner < 0) {
    // Equal ranks have no winner by rank; the first-named team goes through so the ladder
    // can go on.
    engine::log::Warn("teams " + std::to_string(team1) + " and " + std::to_string(team2) +
                      " have the same rank; the first-named team goes through");
    winner = team1;
  }
  Advance(winner, winner == team1 ? team2 : team1);
  index_ += 1;
  Store();
}

// Each pass either returns, settles one fixture and raises index_, or moves to the next stage, so
// the loop ends at the latest when stage_ reaches 4.
KnockoutLadder::Step KnockoutLadder::CheckForTeam() {
  while (true) {
    if (stage_ > 3) {
      engine::log::Warn("the ladder has passed its final without the player's team");
      End();
      return Step::Eliminated;
    }
    std::vector<LadderFixture> fixtures = ParseStageList(lists_[stage_]);
    if (index_ >= static_cast<int>(fixtures.size())) {
      stage_ += 1;
      index_ = 0;
      // Stage 4 is not stored, since the next pass ends the ladder and deletes its keys.
      if (stage_ <= 3) Store();
      continue;
    }
    const LadderFixture& f = fixtures[index_];
    const int teamCount = static_cast<int>(CONTROLLER::TeamList.size());
    if (!f.complete() || f.team1 >= teamCount || f.team2 >= teamCount) {
      engine::log::Warn("ladder fixture '" + lists_[stage_] + "' at " + std::to_string(index_) +
                        " cannot be played");
      // Updates the globals without storing, so the ladder text stays as last written.
      MirrorGlobals();
      return Step::Stuck;
    }
    if (f.team1 == myTeam_ || f.team2 == myTeam_) {
      CONTROLLER::opponentTeamIndex = f.team1 == myTeam_ ? f.team2 : f.team1;
      Store();
      return Step::PlayerMatch;
    }
    SaveData(f.team1, f.team2);
  }
}

KnockoutLadder::Step KnockoutLadder::ApplyPlayerResult() {
  tieText_.clear();
  std::vector<LadderFixture> fixtures =
      stage_ <= 3 ? ParseStageList(lists_[stage_]) : std::vector<LadderFixture>{};
  const int teamCount = static_cast<int>(CONTROLLER::TeamList.size());
  // These checks also cover the lookups in TeamList below: myTeam_ is one of the fixture's two
  // teams, and both are known to be present and below teamCount.
  if (index_ >= static_cast<int>(fixtures.size()) ||
      (fixtures[index_].team1 != myTeam_ && fixtures[index_].team2 != myTeam_) ||
      !fixtures[index_].complete() || fixtures[index_].team1 >= teamCount ||
      fixtures[index_].team2 >= teamCount) {
    engine::log::Warn("no ladder fixture of the player's team is waiting; result ignored");
    return CheckForTeam();
  }
  const LadderFixture f = fixtures[index_];
  const int opp = f.team1 == myTeam_ ? f.team2 : f.team1;
  const TeamInfo& mine = CONTROLLER::TeamList[myTeam_];
  const TeamInfo& theirs = CONTROLLER::TeamList[opp];
  int winner;
  if (mine.currentMatchScores != theirs.currentMatchScores) {
    winner = mine.currentMatchScores > theirs.currentMatchScores ? myTeam_ : opp;
  } else {
    const int quota = CONTROLLER::Overs.at(std::clamp(CONTROLLER::oversSelectedIndex, 0, 6));
    winner = calculateNRR(
        myTeam_, {mine.currentMatchScores, mine.currentMatchBalls, mine.currentMatchWickets}, opp,
        {theirs.currentMatchScores, theirs.currentMatchBalls, theirs.currentMatchWickets}, quota);
    if (winner != myTeam_) tieText_ = kTieLostText;
  }
  if (winner == myTeam_) {
    if (stage_ == 3) {
      // End puts stage_ back to the first stage and clears the lists, so after Champion or
      // Eliminated stage() no longer tells where the ladder finished.
      End();
      return Step::Champion;
    }
    Advance(myTeam_, opp);
    index_ += 1;
    Store();
    if (kind_ == LadderKind::Knockout) CONTROLLER::screenToDisplay = "fixtures";
    return CheckForTeam();
  }
  // Losing the league's first fixture is not the end: Advance moves the player's team to the stage
  // 2 list, and CheckForTeam goes on to settle the other stage 1 fixture.
  if (kind_ == LadderKind::League && stage_ == 1 && index_ == 0) {
    Advance(opp, myTeam_);
    index_ += 1;
    Store();
    return CheckForTeam();
  }
  if (kind_ == LadderKind::WorldCup) context_.secure.SetInt("WCPaid", 0);
  if (kind_ == LadderKind::Knockout) {
    context_.secure.SetInt("T20TeamsSelected", 0);
    CONTROLLER::screenToDisplay = "landingPage";
  }
  End();
  return Step::Eliminated;
}

// Leaves tieText_ alone, so the reason for a lost tie can still be read after Eliminated; the next
// ApplyPlayerResult clears it.
void KnockoutLadder::End() {
  using C = CONTROLLER;
  if (kind_ == LadderKind::Knockout) {
    context_.secure.DeleteKey(kTourKey);
    context_.secure.DeleteKey(kStatusKey);
    C::TournamentStage = 0;
    C::matchIndex = 0;
    C::tournamentStr.clear();
    C::quaterFinalList.clear();
    C::semiFinalList.clear();
    C::finalList.clear();
    C::tournamentStatus = "LEAGUE MATCH";
    C::CurrentMenu = "MainMenu";
  } else {
    EndGroupTournament(context_, edition_);
  }
  stage_ = FirstStage();
  index_ = 0;
  lists_ = {};
}

}  // namespace crease
