#pragma once
// The texts of the scoreboard strip and of the pause screen, from the team records and the
// match position. Each function is the whole rule for one text.
#include <string>

#include "game/core/records.h"

namespace crease {

// The batsmen label: "NAME* 23(17)\t\tNM 0(0)", names cut to their first 10 characters; an
// index outside the team gives an empty name with 0(0).
std::string BatsmenLabelText(const TeamInfo& batting, int striker, int nonStriker);

// "Bowler to Striker" with the players' full names; an index outside a team gives an empty
// name.
std::string BowlerToBatsmanText(const TeamInfo& bowling, int bowler, const TeamInfo& batting,
                                int striker);

// "ABC Vs DEF", batting side first.
std::string TeamsText(const TeamInfo& batting, const TeamInfo& bowling);

// "Need 31 from 18 balls": the runs still needed against the target and the balls left of
// an innings of `inningsOvers` overs.
std::string NeedText(int required, int inningsOvers, int ballsBowled);

// The chase challenge's tab: "Required 31 runs from 18 balls.".
std::string ChaseTabText(int target, int scored, int totalOvers, int ballsBowled);

// The super-over challenge's task for a level: "Hit 3 sixes" for level 7 (levels come in
// pairs); empty when there is no task for that level.
std::string LevelDescription(int levelId);

// Pause screen: "ABC 120/3 IN 17.0(20) OVERS" from the match model's score and overs texts.
std::string PauseScoreLine(const TeamInfo& batting, const std::string& scoreStr,
                           const std::string& oversStr);
// Pause screen, second innings: "ABC NEED 25  FROM 18 BALLS".
std::string PauseNeedLine(const TeamInfo& batting, int target, int inningsOvers);

}  // namespace crease
