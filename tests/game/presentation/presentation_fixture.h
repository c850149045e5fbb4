#pragma once
// Two small sides in CONTROLLER for the screen tests: "Harbour" (HAR, the player's) and
// "Rivertown" (RIV), five players each with short names "H0".."H4" and "R0".."R4".
#include "game/core/controller.h"

namespace crease::testing {

inline TeamInfo SmallSide(const std::string& name, const std::string& abbr, char letter) {
  TeamInfo t;
  t.teamName = name;
  t.abbrevation = abbr;
  for (int i = 0; i < 5; ++i) {
    PlayerInfo p;
    p.ScoreboardName = std::string(1, letter) + std::to_string(i);
    p.PlayerName = std::string(name) + " Player" + std::to_string(i);
    t.PlayerList.push_back(p);
  }
  return t;
}

inline void SetUpTwoSides() {
  CONTROLLER::ResetToDefaults();
  CONTROLLER::TeamList = {SmallSide("Harbour", "HAR", 'H'), SmallSide("Rivertown", "RIV", 'R')};
  CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  CONTROLLER::myTeamIndex = 0;
  CONTROLLER::opponentTeamIndex = 1;
  CONTROLLER::BattingTeamIndex = 0;
  CONTROLLER::BowlingTeamIndex = 1;
}

}  // namespace crease::testing
