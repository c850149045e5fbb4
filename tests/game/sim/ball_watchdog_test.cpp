// No ball hangs unnoticed: a ball that has not reported within the watchdog's game time ends
// the run with an error naming the seed and the ball.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"
#include "game/sim/sim_match.h"

namespace {

using crease::CONTROLLER;

// The player bowls; after three balls his hands leave the bowling meters, so the fourth ball
// is never bowled.
TEST(BallWatchdog, ABallThatNeverReportsEndsTheRunWithItsSeedAndNumber) {
  engine::MemoryStore store;
  CONTROLLER::ResetToDefaults();
  crease::AutoSave::SetStore(&store);
  crease::AutoSave::ResetSavedOverState();
  crease::SimOptions o;
  o.batFirst = "opp";
  o.seed = 13;
  crease::LoadSimTeams(o, store);
  crease::SetUpSimMatch(o, store);
  crease::SimMatch sim(o, store);
  ASSERT_TRUE(sim.Start());
  constexpr int kMaxSteps = 60 * 60 * 20;  // twenty minutes of frames
  int steps = 0;
  while (!sim.Done() && steps++ < kMaxSteps && !(sim.Balls().size() == 3 && sim.Ground().BallOwed())) sim.Step();
  ASSERT_FALSE(sim.Done()) << sim.Outcome().error;
  ASSERT_TRUE(sim.Ground().BallOwed());
  const double askedAt = sim.Ground().BallAskedAt();
  const int hungBall = sim.Balls().back().number + 1;
  sim.Platform().Keys().SetSource(nullptr);

  steps = 0;
  while (!sim.Done() && steps++ < kMaxSteps) sim.Step();
  ASSERT_TRUE(sim.Done());
  EXPECT_FALSE(sim.Outcome().finished);
  EXPECT_EQ(sim.Outcome().error,
            "seed 13: ball " + std::to_string(hungBall) + " did not report within 120 s of game time");
  // It fires on the first frame past the limit, not later.
  const double waited = sim.Platform().Clock().Time() - askedAt;
  EXPECT_GT(waited, crease::kBallWatchdogSeconds);
  EXPECT_LT(waited, crease::kBallWatchdogSeconds + 0.05);
  crease::AutoSave::SetStore(nullptr);
}

}  // namespace
