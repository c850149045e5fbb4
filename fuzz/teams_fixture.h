#pragma once
// Two made-up sides of eleven for the fuzz targets that play or read a match without the
// shipped team data.
#include <string>

#include "game/core/controller.h"

namespace fuzzfixture {

inline crease::TeamInfo Team(const std::string& name) {
  crease::TeamInfo team;
  team.teamName = name;
  team.abbrevation = name.substr(0, 3);
  team.KeeperIndex = 4;
  for (int i = 0; i < 11; ++i) {
    crease::PlayerInfo p;
    p.PlayerName = name + " player" + std::to_string(i);
    p.ScoreboardName = "P" + std::to_string(i);
    p.BatsmanList.BattingHand = i % 3 == 0 ? "L" : "R";
    if (i >= 6) {
      p.BowlerList.BowlingHand = i % 2 ? "R" : "L";
      p.BowlerList.bowlingRank = std::to_string(i % 4);
    }
    team.PlayerList.push_back(p);
  }
  return team;
}

}  // namespace fuzzfixture
