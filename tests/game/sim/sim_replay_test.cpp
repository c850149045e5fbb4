// Whole matches with the action replays on: every replay runs its ball again on the ground,
// and the match goes exactly as it goes with the replays off.
#include <gtest/gtest.h>

#include "sim_support.h"

namespace {

using crease::SimOptions;

class ReplayedMatch : public testing::TestWithParam<int> {};

TEST_P(ReplayedMatch, FinishesBallByBallAsWithReplaysOff) {
  SimOptions o;
  o.seed = static_cast<uint64_t>(GetParam());
  o.overs = 5;
  o.batFirst = "toss";
  o.replays = false;
  const simtest::Played off = simtest::Play(o);
  o.replays = true;
  const simtest::Played on = simtest::Play(o);
  ASSERT_TRUE(off.outcome.finished) << off.outcome.error;
  ASSERT_TRUE(on.outcome.finished) << on.outcome.error;
  EXPECT_EQ(off.outcome.replays, 0);
  EXPECT_GT(on.outcome.replays, 0);
  EXPECT_EQ(on.outcome.replayDivergences, 0);
  ASSERT_EQ(on.outcome.balls.size(), off.outcome.balls.size());
  for (size_t i = 0; i < on.outcome.balls.size(); ++i) {
    EXPECT_EQ(on.outcome.balls[i].commentary, off.outcome.balls[i].commentary) << "ball " << i + 1;
    EXPECT_EQ(on.outcome.balls[i].hash, off.outcome.balls[i].hash) << "ball " << i + 1;
  }
  EXPECT_EQ(on.doc, off.doc);
  // The replays take their time on the game clock.
  EXPECT_GT(on.outcome.gameSeconds, off.outcome.gameSeconds);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplayedMatch, testing::Values(1, 2, 3, 4));

}  // namespace
