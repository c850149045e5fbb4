#pragma once
// What the result screen does to a tournament after the player's match, from the teams'
// totals in TeamList: the group stage or the ladder the mode is in moves on and is stored.
#include <string>

#include "game/modes/group_stage.h"
#include "game/modes/knockout_ladder.h"

namespace crease {

struct TournamentUpdate {
  bool applied = false;    // false: the mode had no tournament waiting for this match
  bool inLadder = false;   // the match was a ladder match (play-offs or knockout tournament)
  GroupStage::Next group = GroupStage::Next::PlayerMatch;
  KnockoutLadder::Step ladder = KnockoutLadder::Step::PlayerMatch;
  std::string tieText;     // set when a tied ladder match was lost on net run rate
};

// World Cup (mode 3): the group stage while "worldcup" is stored, else the play-offs.
TournamentUpdate UpdateWorldCupTournamentData(ModeContext& context, const std::string& resultText);
// League (mode 2) of the edition in tournamentType, the same way.
TournamentUpdate UpdateZenithIndiaTournamentData(ModeContext& context, const std::string& resultText);
// Knockout tournament (mode 1).
TournamentUpdate tournamentUpdate(ModeContext& context);

}  // namespace crease
