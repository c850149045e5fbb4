#pragma once
// Two small invented squads and a headless match over a memory store, for the match tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/match/scripted_match.h"
#include "game/persistence/saved_match.h"

namespace matchtest {

// Eleven players each; the keeper is at 4 and bowls nothing; players 6 to 10 bowl.
inline crease::TeamInfo MakeTeam(const std::string& name, const std::string& abbrev) {
  crease::TeamInfo team;
  team.teamName = name;
  team.abbrevation = abbrev;
  team.KeeperIndex = 4;
  team.CaptainIndex = 0;
  const char* ranks[] = {"0", "1", "2", "3", "0"};
  for (int i = 0; i < 11; ++i) {
    crease::PlayerInfo p;
    p.PlayerName = name + " player" + std::to_string(i);
    p.BatsmanList.BattingHand = i % 3 == 0 ? "L" : "R";
    if (i >= 6) {
      p.BowlerList.BowlingHand = i % 2 ? "R" : "L";
      p.BowlerList.Style = "Medium Pace";
      p.BowlerList.bowlingRank = ranks[i - 6];
    }
    p.ConfidenceLevel = 5;
    team.PlayerList.push_back(p);
  }
  return team;
}

// CONTROLLER set up for a new match of the mode: my team (Alpha, index 0) against Bravo.
inline void SetUpMatch(int mode, int oversIndex, bool meFirst) {
  crease::CONTROLLER::ResetToDefaults();
  crease::CONTROLLER::TeamList = {MakeTeam("Alpha", "alp"), MakeTeam("Bravo", "brv")};
  crease::CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  crease::CONTROLLER::PlayModeSelected = mode;
  crease::CONTROLLER::oversSelectedIndex = oversIndex;
  crease::CONTROLLER::CTLevelId = oversIndex;
  crease::CONTROLLER::myTeamIndex = 0;
  crease::CONTROLLER::opponentTeamIndex = 1;
  crease::CONTROLLER::meFirstBatting = meFirst ? 1 : 0;
}

inline crease::BallReportLine Runs(int runs, bool boundary = false) {
  crease::BallReportLine r;
  r.runsScored = runs;
  r.isBoundary = boundary;
  return r;
}
inline crease::BallReportLine Wide(int extras, bool boundary = false) {
  crease::BallReportLine r;
  r.validBall = 0;
  r.canCountBall = 0;
  r.extraRun = extras;
  r.wide = true;
  r.isBoundary = boundary;
  return r;
}
inline crease::BallReportLine NoBall(int runs, bool boundary = false) {
  crease::BallReportLine r;
  r.validBall = 0;
  r.runsScored = runs;
  r.extraRun = 1;
  r.overstep = true;
  r.isBoundary = boundary;
  return r;
}
// Byes or leg byes run off a legal ball.
inline crease::BallReportLine Byes(int runs) {
  crease::BallReportLine r;
  r.extraRun = runs;
  return r;
}
inline crease::BallReportLine Out(int kind, int catcher = 0) {
  crease::BallReportLine r;
  r.isWicket = 1;
  r.wicketType = kind;
  r.catcherID = catcher;
  return r;
}

// A match over its own memory store, started and waiting for the first ball.
struct Harness {
  explicit Harness(engine::AdService* ads = nullptr, uint64_t seed = 7) : match(store, ads) {
    crease::AutoSave::SetStore(&store);
    crease::AutoSave::ResetSavedOverState();
    started = match.Start(seed);
  }
  std::string Play(const crease::BallReportLine& r) { return match.Deliver(r); }
  void PlayAll(const std::vector<crease::BallReportLine>& reports) {
    for (const auto& r : reports) Play(r);
  }
  crease::TeamInfo& Batting() { return crease::CONTROLLER::TeamList.at(crease::CONTROLLER::BattingTeamIndex); }
  crease::TeamInfo& Bowling() { return crease::CONTROLLER::TeamList.at(crease::CONTROLLER::BowlingTeamIndex); }

  engine::MemoryStore store;
  crease::ScriptedMatch match;
  bool started = false;
};

}  // namespace matchtest
