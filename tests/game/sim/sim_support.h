#pragma once
// Plays whole matches on the simulated ground in the test process and checks their cards.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "apps/score_document.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/sim_match.h"

namespace simtest {

struct Played {
  crease::SimOutcome outcome;
  nlohmann::json doc;
  bool savedMatchLeft = false;
};

inline Played Play(const crease::SimOptions& o) {
  engine::MemoryStore store;
  crease::CONTROLLER::ResetToDefaults();
  crease::AutoSave::SetStore(&store);
  crease::AutoSave::ResetSavedOverState();
  crease::LoadSimTeams(o, store);
  const apps::SquadNames names = apps::CaptureSquadNames();
  crease::SetUpSimMatch(o, store);
  Played p;
  p.outcome = crease::RunSimMatch(o, store);
  p.doc = apps::ScoreDocument(names);
  p.savedMatchLeft = !crease::AutoSave::ReadFile().empty();
  crease::AutoSave::SetStore(nullptr);
  return p;
}

// Legal balls of an overs text ("3.2" is 20).
inline int BallsOf(const std::string& overs) {
  const size_t dot = overs.find('.');
  if (dot == std::string::npos) return 6 * std::stoi(overs);
  return 6 * std::stoi(overs.substr(0, dot)) + std::stoi(overs.substr(dot + 1));
}

// The cards of one innings add up: batsmen's runs plus extras are the total, the bowlers'
// balls are the legal balls, and the wickets are the dismissals listed.
inline void ExpectConsistentInnings(const nlohmann::json& inn) {
  SCOPED_TRACE(inn["team"].get<std::string>());
  int runs = 0, dismissals = 0, bowled = 0;
  for (const auto& b : inn["batting"]) {
    runs += b["runs"].get<int>();
    const std::string status = b["status"];
    if (!status.empty() && status != "not out") ++dismissals;
  }
  for (const auto& w : inn["bowling"]) bowled += BallsOf(w["overs"]);
  EXPECT_EQ(runs + inn["extras"].get<int>(), inn["runs"].get<int>());
  EXPECT_EQ(bowled, inn["balls"].get<int>());
  EXPECT_EQ(dismissals, inn["wickets"].get<int>());
}

}  // namespace simtest
