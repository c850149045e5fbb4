// The batsman figure's bat edge, from which the out-of-ground test and the closeness of a
// run-out call at the bowler's end are measured: it is stretched ahead of him along the way
// he is moving, also while he comes to a halt past the crease after a run is counted.
#include "game/ground/fielding/runners.h"

#include <gtest/gtest.h>

#include "game/ground/fielding/umpire_rules.h"

namespace crease {
namespace {

constexpr float kDt = 1.0f / 60;

TEST(Runners, TheBatEdgeLeadsTheWayHeRunsUntilHeSetsOffAgain) {
  Runners r;
  r.ResetForBall({0.3f, 0, 8.9f}, {-1.2f, 0, -8.3f});
  EXPECT_FLOAT_EQ(r.BatEdgeZ(), 8.9f - 1);  // at the crease, facing the bowler
  float now = 0;
  auto frame = [&] {
    r.RunnerActions(now, kDt, true, false, false, 0, false);
    now += kDt;
  };
  r.InitRun(true, now);
  int frames = 0;
  while (r.currentBallNoOfRuns() == 0 && frames++ < 600) {
    const float z = r.batsmanPosition().z;
    frame();
    if (r.currentBallNoOfRuns() == 0 && r.batsmanPosition().z < z) {
      EXPECT_FLOAT_EQ(r.BatEdgeZ(), r.batsmanPosition().z - 1) << "running to the bowler's end";
    }
  }
  ASSERT_EQ(r.currentBallNoOfRuns(), 1);
  // The single is counted; he slides on past the bowler's crease, the bat still ahead of him.
  int pastTheCrease = 0, tooFarForATightCall = 0;
  for (int i = 0; i < 240 && r.nonStrikerStatus() == "comeToHalt"; ++i) {
    const float z = r.batsmanPosition().z;
    frame();
    if (r.batsmanPosition().z == z) break;  // stopped
    EXPECT_FLOAT_EQ(r.BatEdgeZ(), r.batsmanPosition().z - 1);
    EXPECT_FALSE(r.IsOutOfGround());
    if (r.batsmanPosition().z < -8.73f) ++pastTheCrease;
    if (r.batsmanPosition().z < -9.8f) {
      ++tooFarForATightCall;
      EXPECT_FALSE(IsTightRunoutCall(r.BatEdgeZ()).tight) << "at " << r.batsmanPosition().z;
    }
  }
  EXPECT_GT(pastTheCrease, 0);
  EXPECT_GT(tooFarForATightCall, 0);
  // The second run: once he moves back up the pitch the bat leads that way.
  for (int i = 0; i < 240 && r.nonStrikerStatus() == "comeToHalt"; ++i) frame();
  r.InitRun(true, now);
  bool setOff = false;
  for (int i = 0; i < 30; ++i) {
    const float z = r.batsmanPosition().z;
    frame();
    if (r.batsmanPosition().z > z) {
      setOff = true;
      EXPECT_FLOAT_EQ(r.BatEdgeZ(), r.batsmanPosition().z + 1);
    }
  }
  EXPECT_TRUE(setOff);
}

}  // namespace
}  // namespace crease
