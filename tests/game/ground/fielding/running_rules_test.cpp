/*
 * Checks the rules for running between the wickets with plain values and no scene: who is in his
 * ground, when a run may be called off, who is out, how fast runners move and stop, which lanes
 * they take, and when the computer calls a run. Positions along the pitch are signed, positive
 * towards the striker's end and negative towards the bowler's, and several rules depend on that
 * sign together with whether the number of completed runs is even or odd.
 */
#include "game/ground/fielding/running_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crease {
namespace {

TEST(RunningRules, OutOfGroundAtTheCreaseLine) {
  // Both crease lines lie 8.73 from the middle. One shoe or the bat is enough to be home, and the
  // bat already counts when it is exactly on the line, so 8.73 is in and 8.7299 is out.
  const struct {
    float left, right, bat;
    bool out;
    const char* what;
  } cases[] = {
      {0, 1, 2, true, "mid-pitch"},
      {8.72f, 8.72f, 8.72f, true, "all short at the striker's end"},
      {8.72f, 8.72f, 8.73f, false, "bat grounded on the line"},
      {8.72f, 8.74f, 8.0f, false, "one shoe beyond"},
      {-8.72f, -8.0f, -8.73f, false, "bat on the bowler's line"},
      {-8.72f, -8.0f, -8.7299f, true, "bat just short at the bowler's end"},
      {9, 9, 9, false, "home"},
      {-9, 0, 0, false, "left shoe beyond the bowler's line"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBatsmanRunOut(c.left, c.right, c.bat), c.out) << c.what;
}

TEST(RunningRules, CancelOnlyInTheFirstHalfOfARun) {
  // The facing batsman starts from the positive end, so after an even number of runs he is in his
  // first half while z is above 0, and after an odd number while it is below. The middle itself is
  // closed, and so is 8.8, where he has not yet left his ground.
  const struct {
    int runs;
    float z;
    bool open;
  } cases[] = {
      {0, 8.5f, true}, {0, 0.1f, true}, {0, 0, false}, {0, -0.1f, false}, {0, 8.8f, false},
      {1, -8.5f, true}, {1, -0.1f, true}, {1, 0.1f, false}, {2, 4, true}, {3, 4, false},
  };
  for (const auto& c : cases) EXPECT_EQ(InCancelWindow(c.runs, c.z), c.open) << c.runs << " " << c.z;
}

TEST(RunningRules, WhichBatsmanIsOut) {
  // Striker 3, non-striker 7.
  EXPECT_EQ(RunOutScenario('w', -1, 3, 7), 7);  // facing batsman in the bowler's half
  // Whoever is in the half where the wicket is broken is out. Here the facing batsman is in the
  // striker's half, so breaking that wicket costs him his own and the other end costs his partner.
  EXPECT_EQ(RunOutScenario('w', 1, 3, 7), 3);
  EXPECT_EQ(RunOutScenario('b', -1, 3, 7), 3);
  EXPECT_EQ(RunOutScenario('b', 1, 3, 7), 7);
}

TEST(RunningRules, RunnerSpeeds) {
  EXPECT_FLOAT_EQ(RunnerSpeed(false, 0.2f), 7);
  // The first flag makes him a fifth faster, 7 to 8.4.
  EXPECT_FLOAT_EQ(RunnerSpeed(true, 0.2f), 8.4f);
  EXPECT_FLOAT_EQ(RunnerSpeed(false, 0, true, true), 6.6f);
  EXPECT_FLOAT_EQ(RunnerSpeed(false, 0, true, false), 7.2f);
}

TEST(RunningRules, ComingToAHalt) {
  float s = 7, t = 0;
  int frames = 0;
  // Shrinking by a percentage alone would never reach zero; the speed is cut to exactly 0 once it
  // falls below 3. The cap on frames only keeps a broken rule from looping forever.
  while (s > 0 && frames < 1000) {
    s = ComeToHaltSpeed(s, 1.0f / 60);
    t += 1.0f / 60;
    ++frames;
  }
  EXPECT_EQ(s, 0);
  // Each frame keeps (100 - 70/60) percent: the number of frames to fall from 7 to below 3.
  int expected = static_cast<int>(std::ceil(std::log(3.0 / 7) / std::log(1 - 70.0 / 6000)));
  // The logarithms give about 72.2, rounded up to 73 frames, or some 1.2 seconds at 60 frames a
  // second. One frame of leeway covers rounding and the frame on which the cut to zero happens.
  EXPECT_NEAR(frames, expected, 1);
  (void)t;
}

TEST(RunningRules, Lanes) {
  LaneChoice even = RunningLanes(0, "right");
  EXPECT_EQ(even.strikerMarker, "RHBStickerRunningSpot");
  EXPECT_EQ(even.nonStrikerMarker, "RunnerNonStickerRunningSpot");
  EXPECT_TRUE(even.nonStrikerMirrored);
  EXPECT_FALSE(RunningLanes(2, "left").nonStrikerMirrored);
  EXPECT_EQ(RunningLanes(0, "").nonStrikerMarker, "RHBNonStickerRunningSpot");
  // After an odd number of runs the batsmen have changed ends, so the mirrored runner's lane
  // passes from the non-striker to the striker.
  LaneChoice odd = RunningLanes(1, "right");
  EXPECT_EQ(odd.strikerMarker, "RunnerStickerRunningSpot");
  EXPECT_TRUE(odd.strikerMirrored);
  EXPECT_EQ(odd.nonStrikerMarker, "RHBNonStickerRunningSpot");
}

TEST(RunningRules, ComputerCallsRunsSensibly) {
  // He runs only if the ball's return time exceeds kRunSeconds plus his own margin. A return 0.1 s
  // later than the run fails against a margin of 0.5, while one 0.3 s earlier passes against -0.5.
  // When he calls on the stroke a negative margin counts as zero, so -0.1 against -0.5 is refused,
  // but he may decide sooner: 0.4 s after the shot instead of more than 1 s.
  const struct {
    ComputerRunView v;
    ComputerRunCall call;
    const char* what;
  } cases[] = {
      {{false, 1000, false, false, 1.2f, 6, 0}, ComputerRunCall::Run, "ball back in 6 s"},
      {{false, 1000, false, false, 1.0f, 6, 0}, ComputerRunCall::None, "not within 1 s of the shot"},
      {{false, 1000, false, false, 1.2f, kRunSeconds, 0}, ComputerRunCall::None, "back as he would arrive"},
      {{false, 1000, false, false, 1.2f, kRunSeconds + 0.1f, 0}, ComputerRunCall::Run, "just time"},
      {{false, 1000, false, false, 1.2f, kRunSeconds + 0.1f, 0.5f}, ComputerRunCall::None, "a careful batsman"},
      {{false, 1000, false, false, 1.2f, kRunSeconds - 0.3f, -0.5f}, ComputerRunCall::Run, "a risky one"},
      {{false, 1000, true, false, 2, 6, 0}, ComputerRunCall::None, "edged to the keeper"},
      {{true, 44, false, false, 2, 6, 0}, ComputerRunCall::Stop, "picked up, near the receiver"},
      {{true, 46, false, false, 2, 6, 0}, ComputerRunCall::None, "picked up far away"},
      {{false, 1000, false, true, 2, 6, 0}, ComputerRunCall::None, "a stop was decided"},
      {{false, 1000, false, false, 0.7f, kRunSeconds + 0.6f, -0.5f, true}, ComputerRunCall::Run,
       "pushed to a ring fielder, called on the stroke"},
      {{false, 1000, false, false, 0.7f, kRunSeconds - 0.1f, -0.5f, true}, ComputerRunCall::None,
       "on the stroke he takes no risk"},
      {{false, 1000, false, false, 0.4f, kRunSeconds + 0.1f, 0, true}, ComputerRunCall::Run,
       "on the stroke, just time"},
      {{false, 1000, false, false, 0.7f, kRunSeconds + 0.3f, 0.5f, true}, ComputerRunCall::None,
       "on the stroke a careful batsman keeps his margin"},
      {{false, 1000, false, false, 0.2f, 6, 0, true}, ComputerRunCall::None, "too soon after the shot"},
      {{false, 1000, false, false, 0.7f, 6, 0, false}, ComputerRunCall::None, "into the deep: he watches it first"},
  };
  for (const auto& c : cases) EXPECT_EQ(LookForRunByComputerBatsman(c.v), c.call) << c.what;
}

}  // namespace
}  // namespace crease
