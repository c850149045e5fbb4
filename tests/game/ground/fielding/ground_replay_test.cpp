// The ground's action replay: a replayed ball runs again from its records to the same end, a
// skip at any moment leaves the same single report, the reports that wait for a replay, the
// field the computer sets after a boundary, and the replay camera.
#include "game/ground/fielding/ground_replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/ground/delivery/nets.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/fielding/replay_endings.h"

namespace crease {
namespace {

// What a test sees of the replays of a nets run.
struct ReplayWatch {
  std::vector<int> redraws;               // field sets redrawn after a boundary
  std::set<float> turnRates;              // the boundary turn rate of each replay
  std::vector<std::vector<std::string>> statuses;  // the camera's states through each replay
  // Read through the pointer whenever the replay asks, so a test sets it before the run starts.
  bool restriction = false;
};

// Builds a nets run with the real fielding side and replay. The callbacks keep the watch pointer,
// so the watch must outlive RunNets. One seed drives the balls, the fielding and the replay, which
// lets two runs be compared ball by ball.
NetsOptions Options(const std::string& batsman, const std::string& bowler, int balls, uint64_t seed,
                    ReplayWatch* watch = nullptr) {
  NetsOptions o;
  o.balls = balls;
  o.batsman = batsman;
  o.bowler = bowler;
  o.seed = seed;
  // The input source is set by raw pointer, so something must own the bot after the fielding
  // callback returns. The shared holder lives as long as the callback or any copy of it.
  auto bot = std::make_shared<std::unique_ptr<RunningBot>>();
  // Copied out so that the callback captures one float and not the whole options object. Changing
  // o.skill on the returned options therefore doesn't reach the running bot.
  const float skill = o.skill;
  o.fielding = [=](GroundController& g, engine::Input& input, engine::InputSource* inner) {
    GroundFieldingOptions f;
    f.seed = seed;
    auto fielding = std::make_unique<GroundFielding>(input, f);
    // Only a run that passes an inner source gets the bot, which wraps that source and takes its
    // place as the input.
    if (inner) {
      *bot = std::make_unique<RunningBot>(*fielding, g, inner, skill);
      input.SetSource(bot->get());
    }
    return std::unique_ptr<FieldingHook>(std::move(fielding));
  };
  o.replay = [=](GroundController& g, engine::FrameLoop& loop, engine::Input& input, FieldingHook* fielding) {
    auto replay = std::make_unique<GroundReplay>(g, loop, input, dynamic_cast<GroundFielding*>(fielding), seed);
    if (watch) {
      // The raw pointer stays good after the unique_ptr is moved out below, because the move hands
      // over ownership and leaves the object where it is.
      GroundReplay* r = replay.get();
      r->fieldRestriction = [watch] { return watch->restriction; };
      r->onFieldRedraw = [watch](int set) { watch->redraws.push_back(set); };
      r->onReplayCompleted = [watch, r] { watch->turnRates.insert(r->camera().replayCameraRotationAngleInBoundary); };
      loop.AddSystem(engine::FramePhase::Late, "watch", [watch, r](const engine::GameClock&) {
        if (!r->replayMode()) return;
        // Opens a new list on the first frame of each replay: with one list and replaysShown at 2,
        // a second is added. replaysShown must already count the running replay here, or back()
        // would be called on an empty vector.
        if (static_cast<int>(watch->statuses.size()) < r->replaysShown()) watch->statuses.emplace_back();
        auto& seq = watch->statuses.back();
        // Stores changes only, so frames of lookAt, lookAt, follow become the two entries lookAt,
        // follow.
        if (seq.empty() || seq.back() != r->camera().replayActionStatus) seq.push_back(r->camera().replayActionStatus);
      });
    }
    return std::unique_ptr<ReplayHook>(std::move(replay));
  };
  return o;
}

// Compares what reaches the score: the ending, whether it was reported, the report and the
// no-balls. Strokes and positions are left out.
void ExpectSameBalls(const NetsResult& a, const NetsResult& b, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(a.balls.size(), b.balls.size());
  int differing = 0;
  for (size_t i = 0; i < a.balls.size(); ++i) {
    const DeliveryOutcome &x = a.balls[i], &y = b.balls[i];
    const bool same = x.end == y.end && x.reported == y.reported && x.report == y.report && x.noBalls == y.noBalls;
    // Only the first three differing balls are printed, but the count goes on because the
    // increment comes before the limit is tested.
    if (!same && ++differing <= 3) ADD_FAILURE() << "ball " << x.ball << ": " << x.end << " / " << y.end;
  }
  EXPECT_EQ(differing, 0);
}

// The 2000 balls of the fielding check (700 fast, 600 medium, 700 spin), one bowler kind per
// case so the cases run side by side.
struct Share {
  const char* bowler;
  int balls;
  uint64_t seed;
};
constexpr Share kShares[] = {{"fast", 700, 21}, {"medium", 600, 22}, {"spin", 700, 23}};

// The parameters are the batsman and an index into kShares.
class ReplayedBalls : public testing::TestWithParam<std::tuple<std::string, int>> {};

// Bowls the same balls three times: replays off, replays shown in full, and replays skipped at
// moments drawn from a seed. The run without replays is the reference for the other two.
TEST_P(ReplayedBalls, EveryBallReportsAsWithReplaysOffAndOnceWhenSkippedAnywhere) {
  const std::string batsman = std::get<0>(GetParam());
  const Share share = kShares[std::get<1>(GetParam())];
  NetsOptions off = Options(batsman, share.bowler, share.balls, share.seed);
  off.replays = false;
  NetsOptions on = Options(batsman, share.bowler, share.balls, share.seed);
  NetsOptions skipped = Options(batsman, share.bowler, share.balls, share.seed);
  skipped.replaySkipSeed = 99;
  const NetsResult a = RunNets(off), b = RunNets(on), c = RunNets(skipped);
  ExpectSameBalls(a, b, "replays on");
  ExpectSameBalls(a, c, "replays skipped at random moments");
  for (const NetsResult* r : {&a, &b, &c}) {
    // Holding a report back for a replay must neither lose it nor send it again when the replay is
    // cut short, so each run sends as many reports as it bowls balls.
    EXPECT_EQ(r->totals.reports, share.balls) << "a ball reported twice or not at all";
    EXPECT_EQ(r->totals.undecided, 0);
    EXPECT_EQ(r->totals.busyAfterReplay, 0) << "the ground was not idle after a replay";
  }
  // The replays ran, followed their balls step by step, and the skips cut them short.
  EXPECT_GT(b.totals.replays, share.balls / 20);
  EXPECT_EQ(b.totals.replayDivergences, 0);
  // A skip shortens a replay but doesn't prevent it: the number of replays stays equal while the
  // frames spent in them must fall.
  EXPECT_EQ(c.totals.replays, b.totals.replays);
  EXPECT_LT(c.totals.replayFrames, b.totals.replayFrames);
  int held = 0;
  // Counts reported oversteps without a wicket. Without at least one, the runs would agree without
  // ever trying a no-ball report that waits.
  for (const DeliveryOutcome& ball : a.balls) held += ball.overstep && ball.reported && !ball.report.isWicket;
  EXPECT_GT(held, 0) << "no overstep's report waited for its replay";
}

// Two batsmen times three shares give six cases.
INSTANTIATE_TEST_SUITE_P(Batsmen, ReplayedBalls,
                         testing::Combine(testing::Values("computer", "bot"), testing::Values(0, 1, 2)));

TEST(GroundReplay, AFourOrSixOffTheComputerRedrawsItsFieldOtherReplaysDoNot) {
  for (bool restriction : {false, true}) {
    for (bool replays : {true, false}) {
      ReplayWatch watch;
      watch.restriction = restriction;
      NetsOptions o = Options("computer", "fast", 400, 31, &watch);
      // The redraw belongs to the boundary and not to its replay, so it must also happen with
      // replays off.
      o.replays = replays;
      const NetsResult r = RunNets(o);
      int boundaries = 0;
      for (const DeliveryOutcome& b : r.balls)
        boundaries += b.report.isBoundary && (b.report.runsScored == 4 || b.report.runsScored == 6);
      ASSERT_GT(boundaries, 0);
      // One redraw for each four or six: a wicket or no-ball replay that also changed the field
      // would make the list too long.
      EXPECT_EQ(static_cast<int>(watch.redraws.size()), boundaries) << "replays " << replays;
      for (int set : watch.redraws) {
        // Under a restriction the new field comes from the close sets 1 to 5, otherwise from 6 to
        // 9. The fine-leg choices, 1 and 8, fall in these ranges.
        const int low = restriction ? 1 : 6, high = restriction ? 5 : 9;
        EXPECT_TRUE(set >= low && set <= high) << set;
      }
      if (replays) {
        EXPECT_GT(r.totals.replays, boundaries) << "wickets and no-balls are replayed too";
      }
    }
  }
  // Off the player's bowling no replay changes the field.
  ReplayWatch watch;
  NetsOptions o = Options("computer", "fast", 300, 32, &watch);
  o.bowling = "bot";
  const NetsResult r = RunNets(o);
  EXPECT_GT(r.totals.replays, 0);
  EXPECT_TRUE(watch.redraws.empty());
}

TEST(GroundReplay, TheCameraLooksAtTheBowlerThenFollowsAndTheBoundaryTurnIsNeverStill) {
  ReplayWatch watch;
  NetsOptions o = Options("computer", "fast", 400, 33, &watch);
  const NetsResult r = RunNets(o);
  // One list of states per replay, which also confirms that the watch missed none.
  ASSERT_EQ(static_cast<int>(watch.statuses.size()), r.totals.replays);
  int bowled = 0, slowed = 0;
  for (const DeliveryOutcome& b : r.balls) bowled += b.end == "bowled";
  for (const auto& seq : watch.statuses) {
    // ASSERT, because the next checks index the first two entries.
    ASSERT_GE(seq.size(), 2u);
    EXPECT_EQ(seq[0], "lookAt");
    EXPECT_EQ(seq[1], "follow");
    // Looks at the last state only, so the slow-down has to be the one the replay finishes in. Its
    // count must equal the balls that ended bowled, which also rules it out for other endings.
    slowed += seq.back() == "bowledSlowDown";
  }
  EXPECT_EQ(slowed, bowled);
  // An empty set would let the loop below pass without checking a rate.
  ASSERT_FALSE(watch.turnRates.empty());
  // Zero is not among the allowed rates, so the camera always turns. The exact comparison works
  // because these whole numbers are exact in a float.
  for (float rate : watch.turnRates) EXPECT_TRUE(rate == -15 || rate == -5 || rate == 5 || rate == 15 || rate == 25) << rate;
}

// A keeper that lets every overstep through to the rope: the rare ending made on purpose.
class ThroughToTheRope : public FieldingHook {
 public:
  void NewBall(GroundController&) override {}
  void KeeperFrame(GroundController& g, float) override {
    // Leaves the ball alone until it reaches z = 9, then ends it on that frame.
    if (g.flight.position.z < 9) return;
    BallReport r;
    r.validBall = 0;
    r.extraRun = 5;
    // The overstep carries a deferral, so its report waits for the replay, where "wideboundary"
    // settles it. The other balls end with an empty report and nothing to wait for.
    if (g.overStepBall) g.EndBall("no ball", r, BallDeferral{"wideboundary", false, 0});
    else g.EndBall("keeper", BallReport{});
  }
  void BallHit(GroundController&) override {}
  void BallInPlay(GroundController& g, float) override { g.EndBall("runs", BallReport{}); }
  engine::Vec3 KeeperPosition() const override { return {0, 0, 20}; }
};

TEST(GroundReplay, ASkippedOverstepThroughToTheRopeIsFiveNoBallsAndFiveExtrasNotFaced) {
  const BallReport expected{0, 0, 0, 5, 0, 0, 0, 0, 0, 0, false};
  // Mode 0 has replays off, 1 shows them in full, 2 skips them from a seed. The expected report is
  // the same in all three.
  for (int mode = 0; mode < 3; ++mode) {
    NetsOptions o;
    o.balls = 400;
    o.batsman = "leave";
    o.seed = 41;
    o.fielding = [](GroundController&, engine::Input&, engine::InputSource*) {
      return std::unique_ptr<FieldingHook>(std::make_unique<ThroughToTheRope>());
    };
    o.replay = [](GroundController& g, engine::FrameLoop& loop, engine::Input& input, FieldingHook*) {
      // No GroundFielding exists in this run, so the replay gets a null pointer and has to work
      // without one.
      return std::unique_ptr<ReplayHook>(std::make_unique<GroundReplay>(g, loop, input, nullptr, 41));
    };
    o.replays = mode != 0;
    if (mode == 2) o.replaySkipSeed = 5;
    const NetsResult r = RunNets(o);
    SCOPED_TRACE(mode);
    int oversteps = 0, replayed = 0;
    for (const DeliveryOutcome& b : r.balls) {
      // Counted before the continue below, so wickets and boundaries off legal balls are included.
      // A ball that is both an overstep and a wicket adds one, as it gets one replay.
      replayed += b.overstep || b.report.isWicket || b.report.isBoundary;
      if (!b.overstep) continue;
      ASSERT_TRUE(b.reported);
      // An overstep can end before the keeper sees it; those follow the ordinary no-ball rule and
      // not the five.
      if (b.end != "no ball") {
        // Pads or stumps first: one no-ball, the ball faced.
        EXPECT_EQ(b.noBalls, 1) << b.end;
        EXPECT_EQ(b.report.canCountBall, 1) << b.end;
        EXPECT_EQ(b.report.extraRun, 1) << b.end;
        continue;
      }
      ++oversteps;
      EXPECT_EQ(b.report, expected);
      EXPECT_EQ(b.noBalls, 5);
    }
    EXPECT_GT(oversteps, 0);
    EXPECT_EQ(r.totals.reports, 400);
    EXPECT_EQ(r.totals.replays, mode == 0 ? 0 : replayed);
  }
}

TEST(ReplayEndings, TheNoBallReportsMadeWhenTheReplayEnds) {
  // Three different numbers, so a mix-up of striker, bowler and runs shows in the report. The runs
  // appear only for the four statuses in which the batsmen ran.
  const int S = 4, B = 9, R = 3;
  const struct {
    const char* status;
    BallReport report;
    int noBalls;
  } cases[] = {
      {"beatenball", {0, 1, 0, 1, S, 0, 0, B, 0, 0, false}, 1},
      {"bowlercollectsdotball", {0, 1, 0, 1, S, 0, 0, B, 0, 0, false}, 1},
      {"lbwappeal", {0, 1, 0, 1, S, 0, 0, B, 0, 0, false}, 1},
      {"cleanbowled", {0, 1, 0, 1, S, 0, 0, B, 0, S, false}, 1},
      {"wideboundary", {0, 0, 0, 5, S, 0, 0, B, 0, 0, false}, 5},
      {"keepercollectstheball", {0, 1, R, 1, S, 0, 0, B, 0, 0, false}, 1},
      {"bowlercollectstheball", {0, 1, R, 1, S, 0, 0, B, 0, 0, false}, 1},
      {"bowlerrunoutappealsandnotout", {0, 1, R, 1, S, 0, 0, B, 0, 0, false}, 1},
      {"keeperrunoutappealsandnotout", {0, 1, R, 1, S, 0, 0, B, 0, 0, false}, 1},
  };
  for (const auto& c : cases) {
    const HeldReport h = NoBallReportAfterReplay(c.status, S, B, R);
    EXPECT_TRUE(h.reports) << c.status;
    EXPECT_EQ(h.report, c.report) << c.status;
    EXPECT_EQ(h.noBallsAdded, c.noBalls) << c.status;
  }
  // The status must match as a whole: "keepercollects" is only the start of a known one and makes
  // no report.
  for (const char* other : {"", "wide", "keepercollects"}) EXPECT_FALSE(NoBallReportAfterReplay(other, S, B, R).reports);
}

TEST(ReplayEndings, WhichFieldingEndingsWait) {
  using E = FieldingEnding;
  EXPECT_EQ(DeferralFor(E::CleanTakeOnOverstep, true, 0).noBallRunUpdateStatus, "beatenball");
  EXPECT_EQ(DeferralFor(E::BowledOnOverstep, true, 0).noBallRunUpdateStatus, "cleanbowled");
  EXPECT_EQ(DeferralFor(E::DefenceGatheredOnOverstep, false, 0).noBallRunUpdateStatus, "bowlercollectsdotball");
  // The second argument picks the end: true gives the keeper's status and false the bowler's, as
  // the next check shows. The third is the runs, handed back in the deferral.
  EXPECT_EQ(DeferralFor(E::ReturnGatheredOnOverstep, true, 2).noBallRunUpdateStatus, "keepercollectstheball");
  EXPECT_EQ(DeferralFor(E::ReturnGatheredOnOverstep, false, 2).noBallRunUpdateStatus, "bowlercollectstheball");
  EXPECT_EQ(DeferralFor(E::NotOutAfterReplayOnOverstep, true, 1).noBallRunUpdateStatus,
            "keeperrunoutappealsandnotout");
  EXPECT_EQ(DeferralFor(E::NotOutOnOverstep, false, 1).noBallRunUpdateStatus, "bowlerrunoutappealsandnotout");
  // This ending has no overstep, so it is marked by the run-out flag and not by a no-ball status.
  EXPECT_TRUE(DeferralFor(E::NotOutAfterReplay, true, 2).runoutFailedAttempt);
  EXPECT_EQ(DeferralFor(E::ReturnGatheredOnOverstep, true, 2).runs, 2);
  // These endings report at once. A run-out on an overstep is among them: being a no-ball doesn't
  // by itself make a report wait.
  for (E e : {E::Catch, E::ReturnGathered, E::RunOutOnOverstep, E::Wide, E::Stumped})
    EXPECT_FALSE(DeferralFor(e, true, 1).waits()) << static_cast<int>(e);
}

// The heading closes 3 * dt of the gap and the height 2 * dt, aiming 5 above the target. With dt
// 0.1 a turn from 0 to 90 reaches 27, and a rise from 0 towards 1 + 5 reaches 1.2. From 350 to 10
// the turn is 20 degrees, not 340, so 30% of it gives 356.
TEST(ReplayCamera, SmoothFollowEasesBehindTheTarget) {
  const struct {
    float fromHeading, fromHeight, targetHeading, targetY, dt;
    bool limit;
    float heading, height;
  } cases[] = {
      {0, 0, 90, 1, 0.1f, false, 27, 1.2f},         // 30% of the turn, 20% of the rise to 6
      {350, 6, 10, 1, 0.1f, false, 356, 6},         // the short way across north
      {10, 6, 350, 1, 0.1f, false, 4, 6},
      {0, 2, 170, 3, 1.0f, false, 170, 8},          // a long frame: all the way (clamped to 1)
      {0, 2, 0, 3, 1.0f, true, 0, 6},               // capped at 6 during a catch
  };
  for (const auto& c : cases) {
    ReplayFollowPose from;
    from.heading = c.fromHeading;
    from.height = c.fromHeight;
    // Off the origin in x and z, so a camera placed around the origin and not around the target
    // would fail.
    const engine::Vec3 target{5, c.targetY, -3};
    const ReplayFollowPose p = ReplaySmoothFollow(from, target, c.targetHeading, c.dt, c.limit);
    EXPECT_NEAR(p.heading, c.heading, 1e-3f) << c.fromHeading << " to " << c.targetHeading;
    EXPECT_NEAR(p.height, c.height, 1e-4f);
    // 10 behind the target along the heading, at the eased height.
    const float dx = target.x - p.position.x, dz = target.z - p.position.z;
    // The 10 is measured on the ground plane; the height is left out of it and checked on its own.
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 10, 1e-3f);
    EXPECT_NEAR(p.position.y, p.height, 1e-6f);
  }
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

// A run-out appeal in a replay is shown in ultra slow motion (0.03, then 0.5 until the end);
// the ball itself still ends as it did.
TEST(GroundReplay, RunOutAppealsAreReplayedInSlowMotion) {
  std::map<int, float> slowest;  // the smallest time scale in the replay of each ball
  NetsOptions o = Options("computer", "spin", 700, 25);  // a seed with run-outs
  auto make = o.replay;
  // Wraps the maker that Options built. It has to be a copy: o.replay is being replaced here, and
  // a call through it would come back to this lambda.
  o.replay = [&slowest, make](GroundController& g, engine::FrameLoop& loop, engine::Input& input, FieldingHook* f) {
    auto hook = make(g, loop, input, f);
    ReplayHook* r = hook.get();
    loop.AddSystem(engine::FramePhase::Input, "scales", [&slowest, r, &g, &loop](const engine::GameClock&) {
      if (!r->replayMode()) return;
      // emplace inserts 1.0 only on a ball's first replay frame and afterwards returns the entry
      // already there, so scales of 1, 0.03 and 0.5 leave 0.03. The key is the ball number and
      // must agree with DeliveryOutcome::ball, used for the lookups below.
      auto at = slowest.emplace(g.ballsBowled(), 1.0f).first;
      at->second = std::min(at->second, loop.Clock().TimeScale());
    });
    return hook;
  };
  const NetsResult r = RunNets(o);
  EXPECT_EQ(r.totals.replayDivergences, 0);
  // One entry for each replay, so no ball is replayed twice and no replay passes without being
  // sampled.
  ASSERT_EQ(static_cast<int>(slowest.size()), r.totals.replays);
  int runOuts = 0;
  for (const DeliveryOutcome& b : r.balls) {
    if (b.end != "run out") continue;
    ++runOuts;
    // Checked first because operator[] on a missing ball would insert 0 and hide that it had no
    // replay.
    ASSERT_TRUE(slowest.count(b.ball)) << "ball " << b.ball << " was not replayed";
    EXPECT_NEAR(slowest[b.ball], 0.03f, 1e-6f) << "ball " << b.ball;
  }
  // The seed was picked for its run-outs; if a change to the play removes them, this fails instead
  // of letting the loop pass with nothing checked.
  ASSERT_GT(runOuts, 0);
  // Replays without an appeal run at normal speed.
  for (const DeliveryOutcome& b : r.balls) {
    // count comes first so that the lookup can't add an entry. An exact 1.0 is right here: it is
    // the starting value, and it stays only if no frame ran slower.
    if (slowest.count(b.ball) && b.end == "six") {
      EXPECT_EQ(slowest[b.ball], 1.0f) << "ball " << b.ball;
    }
  }
}

}  // namespace
}  // namespace crease
