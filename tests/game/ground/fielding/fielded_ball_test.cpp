// Whole fielded balls on the shipped field sets: hit, chase, catch or pickup, throw, running
// and the receiver's judgement, each ending in exactly one report.
#include "game/ground/fielding/fielded_ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/scene/scene.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/fielding_scene.h"

namespace crease {
namespace {

// RandomHit picks from this list by index, so adding, removing or reordering strokes changes which
// balls the seeded tests play. The "loft" prefix matters too, as it marks a power shot.
const char* kStrokes[] = {"bt6CoverDrive", "bt6OffDrive", "bt6OnDrive", "bt6StraightDrive",
                          "bt6SquareCut", "bt6LateCut", "bt6LegGlance", "pullShot", "sweep",
                          "loftStraight", "loftLegSide", "loftOffSide", "squareDrive",
                          "extraCoverDrive", "bt6HookShot", "frontFootOffDrive"};

// Loads the field sets and clips from the shipped files. The scene is needed only while the sets
// are read out of it. Each test declares its Nets before the FieldedBall built from it, so the
// tables outlive their user.
struct Nets {
  Nets() {
    engine::Scene scene("Ground");
    MergeSceneFile(scene, FieldingSceneFile());
    sets = FieldSets::FromScene(scene);
    clips = engine::ClipTable::LoadFile(FieldingClipsFile());
  }
  FieldSets sets;
  engine::ClipTable clips;
};

// Draws the stroke first, then the meeting height, then whatever BallTiming needs, all from the
// caller's generator. The order is part of what a seed means. The array size works as the upper
// bound only because the integer Range leaves that bound out.
Launch RandomHit(engine::Random& random) {
  LaunchInput in;
  in.stroke = kStrokes[random.Range(0, static_cast<int>(std::size(kStrokes)))];
  in.powerShot = in.stroke.rfind("loft", 0) == 0;
  in.ballBatMeetingHeight = random.Range(0.2f, 0.8f);
  return BallTiming(in, random);
}

TEST(FieldedBall, TwoThousandBallsEachEndInOneReport) {
  Nets nets;
  FieldedBall fielded(nets.clips, nets.sets);
  std::map<std::string, int> ends;
  std::map<int, int> completedRuns;
  float widest = 0, longest = 0;
  for (int n = 0; n < 2000; ++n) {
    // Each ball has its own stream keyed by its number, so its draws do not depend on how many the
    // earlier balls used up.
    engine::Random random = engine::Random::Stream(77, {1, static_cast<uint64_t>(n)});
    FieldedBallSetup setup;
    setup.fieldSet = 1 + n % 10;
    // Ten sets against every seventh ball left-handed: 10 and 7 share no factor, so each set meets
    // both hands within 70 balls.
    setup.leftHanded = n % 7 == 0;
    FieldedBallResult r = fielded.Play(RandomHit(random), setup, random);
    ASSERT_TRUE(r.reported) << "ball " << n << " had no report in 60 s";
    ++ends[r.end];
    if (r.end == "runs") ++completedRuns[r.report.runsScored];
    widest = std::max(widest, r.widestFielder);
    longest = std::max(longest, r.gameSeconds);
  }
  for (const auto& [end, count] : ends) std::printf("  %-14s %d\n", end.c_str(), count);
  for (const auto& [runs, count] : completedRuns) std::printf("  %d run(s): %d\n", runs, count);
  std::printf("  widest fielder %.1f m, longest ball %.1f s\n", widest, longest);
  // Reading a missing key through the map gives 0, so an ending that never came up fails here.
  EXPECT_GT(ends["caught"], 0);
  EXPECT_GT(ends["four"], 0);
  EXPECT_GT(completedRuns[1], 0);
  EXPECT_GT(completedRuns[2], 0);
  EXPECT_LT(widest, 70.0f) << "a fielder ran beyond the boards";
  EXPECT_LT(longest, 60.0f);
}

TEST(FieldedBall, SameSeedSameReport) {
  Nets nets;
  FieldedBall a(nets.clips, nets.sets), b(nets.clips, nets.sets);
  for (int n = 0; n < 50; ++n) {
    // Two generators with the same seed are needed; a shared one would give the second ball later
    // draws than the first.
    engine::Random r1 = engine::Random::Stream(5, {static_cast<uint64_t>(n)});
    engine::Random r2 = engine::Random::Stream(5, {static_cast<uint64_t>(n)});
    FieldedBallSetup setup;
    FieldedBallResult x = a.Play(RandomHit(r1), setup, r1);
    FieldedBallResult y = b.Play(RandomHit(r2), setup, r2);
    EXPECT_EQ(x.report, y.report) << n;
    EXPECT_EQ(x.end, y.end) << n;
  }
}

// A ground stroke from the bat at `angle` degrees, `speed` m/s, met at knee height.
BallFlight GroundStroke(float angle, float speed) {
  BallFlight ball;
  // Reset has to come first, or it would wipe the values set below.
  ball.Reset();
  ball.position = {0, 0.3f, 8.9f};
  ball.ballRadius = 0.05f;
  ball.ballAngle = angle;
  ball.horizontalSpeed = speed;
  ball.ballProjectileAngle = 270;
  ball.ballProjectileHeight = 0.3f;
  // The arc starts at its top, 270 degrees, and lands at 360. At 20 m/s it turns 600 degrees per
  // second, so the last 90 take 0.15 s and cover 3 m, which matches the nextPitchDistance of 3 the
  // tests pass to Begin.
  ball.ballProjectileAnglePerSecond = 90 * speed / 3;
  return ball;
}

TEST(FieldedBall, FieldersReadTheStrokeBeforeTheyMove) {
  Nets nets;
  FieldedBall fielded(nets.clips, nets.sets);
  FieldedBallSetup setup;
  setup.computerBats = false;
  BattedBall hit;
  hit.nextPitchDistance = 3;
  fielded.Begin(GroundStroke(213, 20), hit, setup);  // towards cover
  std::array<engine::Vec3, noOfFielders + 1> start;
  // Taken after Begin, so that the distances are measured from where this ball's field stands.
  for (int i = 1; i <= noOfFielders; ++i) start[i] = fielded.fielders().figure(i).position;
  engine::Random random(3);
  // The largest distance over all fielders, so one early mover breaks the first check and one
  // chaser is enough for the second.
  auto moved = [&] {
    float most = 0;
    for (int i = 1; i <= noOfFielders; ++i)
      most = std::max(most, HorizontalDistance(start[i], fielded.fielders().figure(i).position));
    return most;
  };
  while (fielded.time() < kFielderReactionSeconds - 0.05f) fielded.Step(1.0f / 60, random);
  // The first loop aims 0.05 s short, three frames at 60 a second, so its last step cannot carry
  // the clock past the reaction time.
  EXPECT_EQ(moved(), 0) << "a fielder set off before he had read the stroke";
  while (fielded.time() < kFielderReactionSeconds + 0.5f) fielded.Step(1.0f / 60, random);
  EXPECT_GT(moved(), 2.0f) << "nobody went for the ball";
}

// The batsmen call their runs from their read of when the wicket can be broken; that read
// is the fielders' own timing, so a run called with time to spare is not a run-out.
TEST(FieldedBall, TheBatsmensReadOfTheReturnIsWhenTheWicketIsBroken) {
  Nets nets;
  FieldedBall fielded(nets.clips, nets.sets);
  int judged = 0;
  for (float angle : {150.0f, 180.0f, 213.0f, 235.0f, 255.0f, 285.0f, 320.0f, 12.0f}) {
    // Eight directions at three speeds make the 24 balls that the summary line counts.
    for (float speed : {15.0f, 19.0f, 24.0f}) {
      SCOPED_TRACE(testing::Message() << angle << " degrees at " << speed << " m/s");
      FieldedBallSetup setup;
      setup.fieldSet = 6;
      setup.computerBats = false;  // the test calls the run
      BattedBall hit;
      hit.nextPitchDistance = 3;
      fielded.Begin(GroundStroke(angle, speed), hit, setup);
      engine::Random random(11);
      const float dt = 1.0f / 60;
      while (fielded.time() < kEarlyCallSeconds) fielded.Step(dt, random);
      // SecondsUntilReturn counts from now, so the clock is added to compare it with the moment
      // the wicket is broken. It is read before InitRun, as the batsmen would judge it before
      // setting off.
      const float read = fielded.time() + fielded.SecondsUntilReturn();
      fielded.runners().InitRun(true, fielded.time());
      float broken = -1;
      while (!fielded.Step(dt, random) && fielded.time() < 30) {
        // The first break is kept, but the ball is still stepped to its end, because the run-out
        // check below needs the final result.
        if (broken >= 0) continue;
        if (fielded.keeper().state == "runOutAppeal") broken = fielded.keeper().stateTime;
        else if (fielded.fielder10().wicketBroken()) broken = fielded.time();
      }
      if (broken < 0) continue;  // a boundary, or the batsmen were home before the take
      ++judged;
      EXPECT_NEAR(broken, read, 0.15f);
      // Home with time to spare by the read: not out.
      if (read - kEarlyCallSeconds > kRunSeconds + 0.15f) {
        // The run starts at the early call, so the time available is the read less
        // kEarlyCallSeconds. The 0.15 s added to kRunSeconds is the error the read is allowed
        // above.
        EXPECT_NE(fielded.result().end, "run out");
      }
    }
  }
  std::printf("  %d of 24 returns judged at the stumps\n", judged);
  // Balls without a break are skipped, so this floor keeps the test from passing on too few judged
  // returns.
  EXPECT_GE(judged, 10);
}

// On an overstep the bowler's-end fielder's endings wait for the umpire's no-ball signal and
// go to the replay logic; with no replay shown they are reported at once as no-balls.
TEST(FieldedBall, OverstepsEndedAtTheBowlersEndAreNoBallsLeftToTheReplayLogic) {
  Nets nets;
  FieldedBall fielded(nets.clips, nets.sets);
  std::map<std::string, int> statuses;
  int atBowlersEnd = 0;
  for (int n = 0; n < 400; ++n) {
    engine::Random random = engine::Random::Stream(91, {static_cast<uint64_t>(n)});
    LaunchInput in;
    static const char* kStraight[] = {"bt6StraightDrive", "bt6OnDrive", "bt6OffDrive", "bt6Defense"};
    // With the sets cycling by ten, each stroke meets only five of them: the defence comes at n =
    // 3, 7, 11 and so on, and so gets the even sets.
    in.stroke = kStraight[n % 4];
    in.ballBatMeetingHeight = random.Range(0.2f, 0.8f);
    FieldedBallSetup setup;
    setup.fieldSet = 1 + n % 10;
    setup.overStepBall = true;
    setup.shotPlayed = in.stroke;
    const FieldedBallResult r = fielded.Play(BallTiming(in, random), setup, random);
    ASSERT_TRUE(r.reported) << "ball " << n;
    if (r.end != "four" && r.end != "six") {
      EXPECT_EQ(r.report.validBall, 0) << n;
      EXPECT_EQ(r.report.extraRun, 1) << n;
    }
    if (!r.bowlerEnd) continue;
    ++atBowlersEnd;
    // The FieldedBall is reused, so his state has to be read before the next Play.
    const BowlerEndFielder& f10 = fielded.fielder10();
    ++statuses[f10.noBallRunUpdateStatus];
    if (in.stroke == std::string("bt6Defense")) {
      EXPECT_EQ(f10.noBallRunUpdateStatus, "bowlercollectsdotball") << n;
      // A defended ball has one possible outcome here, so the whole report is compared and not
      // just the no-ball fields.
      EXPECT_EQ(r.report, (BallReport{0, 1, 0, 1, 0, 0, 0, 10, 0, 0, false})) << n;
    }
    if (!f10.noBallRunUpdateStatus.empty()) {
      EXPECT_TRUE(f10.report().deferral.waits()) << n;
      // The status has to reach the result unchanged, since the result is what a caller of Play
      // receives.
      EXPECT_EQ(r.deferral.noBallRunUpdateStatus, f10.noBallRunUpdateStatus) << n;
    }
    // The umpire's signal holds 4 s (2 s when the ball would finish the match) before it.
    if (f10.noBallRunUpdateStatus == "bowlercollectstheball" || f10.noBallRunUpdateStatus == "bowlercollectsdotball") {
      EXPECT_EQ(f10.noBallActionWaitTime, 4) << n;
    }
  }
  for (const auto& [status, count] : statuses) std::printf("  %-30s %d\n", status.c_str(), count);
  EXPECT_GT(atBowlersEnd, 0);
  // The checks on these statuses sit behind conditions, so both must have occurred for the loop to
  // have tested them.
  EXPECT_GT(statuses["bowlercollectsdotball"], 0);
  EXPECT_GT(statuses["bowlercollectstheball"], 0);
}

}  // namespace
}  // namespace crease
