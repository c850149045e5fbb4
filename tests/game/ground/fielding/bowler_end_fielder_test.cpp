// The bowler's-end fielder on his own, frame by frame: his waiting spot for each direction of
// the stroke, the throw he gathers and the wicket he breaks, the appeal and the decisions
// (the main umpire's, the third umpire's), the overstep endings left to the replay logic,
// and walking in to a defensive stroke.
#include "game/ground/fielding/bowler_end_fielder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <vector>

#include "game/ground/broadcast/broadcast.h"
#include "game/ground/fielding/bowler_end_views.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/fielding_scene.h"
#include "game/ground/fielding/replay_endings.h"

namespace crease {
namespace {

struct Calls : BowlerEndCalls {
  std::vector<std::string> log;
  bool runReferralReplay = false;  // the third umpire's replay runs
  void PlayGameSound(const std::string& s) override { log.push_back("sound " + s); }
  void PlayMainUmpire(const std::string& clip, bool fade) override {
    log.push_back((fade ? "umpire fades " : "umpire ") + clip);
  }
  void ShowBigScreen(int picture, bool) override { log.push_back("screen " + std::to_string(picture)); }
  bool ShowThirdUmpireRunoutReplay() override {
    log.push_back("referral replay");
    return runReferralReplay;
  }
  void HideReplay() override { log.push_back("hide replay"); }
  bool Logged(const std::string& e) const { return std::find(log.begin(), log.end(), e) != log.end(); }
  size_t Index(const std::string& e) const { return std::find(log.begin(), log.end(), e) - log.begin(); }
};

class BowlerEnd : public testing::Test {
 protected:
  static constexpr float dt = 1.0f / 60;
  engine::ClipTable clips = engine::ClipTable::LoadFile(FieldingClipsFile());
  BowlerEndFielder f{clips, BowlerEndSpots{}};
  Calls calls;
  BallFlight ball;
  BowlerEndPlay play;
  double now = 0;

  BowlerEndBall Ball(const std::string& stroke = "bt6StraightDrive") {
    BowlerEndBall b;
    b.shotPlayed = stroke;
    b.striker = 3;
    b.nonStriker = 4;
    b.bowler = 9;
    return b;
  }
  void Start(const BowlerEndBall& b) {
    ball.Reset();
    f.ResetForBall(b, &calls);
    f.ShowFielder10(true, false);
  }
  void Frame() {
    if (play.throwInAir && ball.horizontalSpeed > 0) {
      const float a = ball.ballAngle * DEG2RAD;
      ball.position.x += ball.horizontalSpeed * dt * std::cos(a);
      ball.position.z += ball.horizontalSpeed * dt * std::sin(a);
    }
    f.ActivateBowler(now, dt, ball, play);
    if (f.requests().ballGathered) play.throwInAir = false;  // the fielders clear `ballStatus`
    now += dt;
  }
  void For(double seconds) {
    for (const double end = now + seconds; now < end;) Frame();
  }
  // Frames until `done` (or the limit); the game seconds it took.
  double Until(const std::function<bool()>& done, double limit = 40) {
    const double from = now;
    while (!done() && now - from < limit) Frame();
    return now - from;
  }
  // A straight drive: he takes up his spot and waits there.
  void ToWaitingSpot() {
    play.focus = {0, 0, 30};
    Frame();
    For(1);
    ASSERT_EQ(f.fielder10Action, "waitForBall");
  }
  // A throw at him from 20 m, `miss` metres to his side, at 24 m/s.
  void ThrowAtHim(float miss = 0) {
    const engine::Vec3 at = f.position() + engine::Vec3{miss, 0, 0};
    ball.position = at + engine::Vec3{0, 0.8f, 20};
    ball.ballAngle = DirectionAngle(ball.position, at);
    ball.horizontalSpeed = 24;
    play.thrownToHim = play.throwInAir = true;
  }
  // The wicket broken with the batsman's bat edge at z; the seconds from the break to the report.
  double BreakAndDecide(float batEdgeZ, bool outOfGround, int runs = 1) {
    play.runInProgress = true;
    play.currentBallNoOfRuns = runs;
    play.batEdgeZ = batEdgeZ;
    play.batsmanZ = batEdgeZ + 1;
    play.outOfGround = outOfGround;
    ThrowAtHim();
    Until([&] { return f.fielder10Action == "runOutAppeal"; });
    EXPECT_EQ(f.fielder10Action, "runOutAppeal");
    return Until([&] { return f.reported(); });
  }
};

TEST_F(BowlerEnd, WaitingSpotByTheDirectionOfTheReturn) {
  struct Case {
    engine::Vec3 focus;
    const char* direction;
    engine::Vec3 spot, throwTarget;
    const char* stumpClip;
  };
  const engine::Vec3 straight{0, 0, -10.6f}, off{-0.8f, 0, -10.4f}, leg{0.8f, 0, -10.4f};
  const engine::Vec3 down{0, 0, -9}, crease{0, 0, -8.73f};
  // Angles seen from the non-striker's stumps at (0, 0, -9.95).
  const Case cases[] = {
      {{0, 0, 30}, "straight", straight, straight, "legSideStumping"},                   // 90
      {{10, 0, 0.05f}, "straight", straight, straight, "legSideStumping"},               // 45
      {{-10, 0, 0.05f}, "straight", straight, straight, "legSideStumping"},              // 135
      {{-30, 0, -9.95f}, "offSide", off, off, "fielderRunoutAway"},                      // 180
      {{-10, 0, -19.95f}, "straightDown", down, crease, "offSideStumping"},              // 225
      {{0, 0, -60}, "straightDown", down, crease, "offSideStumping"},                    // 270
      {{10, 0, -19.95f}, "straightDown", down, crease, "offSideStumping"},               // 315
      {{30, 0, -9.95f}, "legSide", leg, leg, "fielderRunoutIn"},                         // 0
      {{30, 0, -20}, "legSide", leg, leg, "fielderRunoutIn"},                            // 341.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    Start(Ball());
    play = {};
    play.focus = c.focus;
    Frame();
    EXPECT_EQ(f.fielder10Action, "reachedNonStickerStump");
    EXPECT_EQ(f.postBattingStumpFielderDirection, c.direction);
    EXPECT_EQ(f.ThrowTarget(), c.throwTarget);
    // A fast bowler's run takes 0.7 s.
    For(0.6);
    EXPECT_EQ(f.fielder10Action, "reachedNonStickerStump");
    For(0.15);
    EXPECT_EQ(f.fielder10Action, "waitForBall");
    EXPECT_NEAR(engine::Distance(f.position(), c.spot), 0, 1e-4);
    // He breaks the non-striker's stumps with the clip of his side.
    ThrowAtHim();
    play.runInProgress = true;
    Until([&] { return f.fielder10Action == "runOutAppeal"; }, 3);
    EXPECT_TRUE(f.stump2Animator().IsPlaying(c.stumpClip));
  }
  // A spinner's bowler gets there in 0.4 s.
  BowlerEndBall spin = Ball();
  spin.bowlerType = "spin";
  Start(spin);
  play = {};
  play.focus = {0, 0, 30};
  Frame();
  For(0.4);
  EXPECT_EQ(f.fielder10Action, "waitForBall");
}

TEST_F(BowlerEnd, WhichStrokesHaveHimWalkInStayOrTakeUpHisSpot) {
  struct Case {
    const char* stroke;
    const char* ballStatus;
    bool lbwAppeal;
    const char* state;  // after the first frame
  };
  const Case cases[] = {
      {"bt6CoverDrive", "shotSuccess", false, "reachedNonStickerStump"},
      {"bt6Defense", "shotSuccess", false, "run"},
      {"backFootDefenseHighBall", "shotSuccess", false, "run"},
      {"frontFootOffSideDefense", "shotSuccess", false, "run"},
      {"defense", "shotSuccess", false, "idle"},  // the plain defence: he stays where he is
      {"", "onPads", false, "run"},
      {"", "onPads", true, "lbwAppeal"},  // the leg-before appeal is the umpire's
      {"bt6CoverDrive", "missedByKeeper", false, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stroke) + " " + c.ballStatus);
    BowlerEndBall b = Ball(c.stroke);
    b.ballStatus = c.ballStatus;
    b.lbwAppeal = c.lbwAppeal;
    Start(b);
    play = {};
    ball.position = {0, 0, 6};
    Frame();
    EXPECT_EQ(f.fielder10Action, c.state);
    if (std::string(c.state) == "idle" || std::string(c.state) == "lbwAppeal") {
      For(3);
      EXPECT_EQ(f.fielder10Action, c.state);
      EXPECT_FALSE(f.reported());
    }
  }
  // Not handed over yet: nothing happens.
  f.ResetForBall(Ball(), &calls);
  Frame();
  EXPECT_EQ(f.fielder10Action, "");
}

TEST_F(BowlerEnd, TakingOverFromTheBowlerAfterABowledBallOrALegBeforeAppeal) {
  struct Case {
    const char* ballStatus;
    bool lbwAppeal, lineFreeHit;
    const char* state;
    const char* clip;  // playing at 0.45, or none
    bool appealStands;
  };
  const Case cases[] = {
      {"bowled", false, false, "idle", "appeal", false},
      {"bowled", false, true, "idle", "", false},  // a free hit: no appeal
      {"onPads", true, false, "lbwAppeal", "lbwAppeal", true},
      {"onPads", true, true, "idle", "", false},   // dropped: the keeper finishes the ball
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ballStatus) + (c.lineFreeHit ? " free hit" : ""));
    BowlerEndBall b = Ball("");
    b.ballStatus = c.ballStatus;
    b.lbwAppeal = c.lbwAppeal;
    b.lineFreeHit = c.lineFreeHit;
    f.ResetForBall(b, &calls);
    f.ShowFielder10(true, false, 5);
    EXPECT_TRUE(f.canActivateBowler);
    EXPECT_EQ(f.fielder10Action, c.state);
    EXPECT_EQ(f.lbwAppeal(), c.appealStands);
    if (*c.clip) {
      EXPECT_EQ(f.animator().CurrentClipName(), c.clip);
      EXPECT_FLOAT_EQ(f.animator().Speed(c.clip), 0.45f);
    } else {
      EXPECT_EQ(f.animator().CurrentClipName(), "idle");
    }
    if (c.lbwAppeal) {
      EXPECT_EQ(f.stayStartTime, 7);
    }
    // Shown again, he is already in charge: nothing restarts.
    f.fielder10Action = "x";
    f.ShowFielder10(true, true, 9);
    EXPECT_EQ(f.fielder10Action, "x");
    // A dropped appeal leaves the ball to the keeper: he does not walk in to it.
    if (c.lbwAppeal && c.lineFreeHit) {
      f.fielder10Action = "idle";
      For(2);
      EXPECT_EQ(f.fielder10Action, "idle");
    }
  }
}

TEST_F(BowlerEnd, WaitingEndsAtTheRopeOnACatchOrWithAThrowAtHim) {
  Start(Ball());
  ToWaitingSpot();
  play.ballOnboundaryLine = true;
  Frame();
  EXPECT_EQ(f.fielder10Action, "finish");

  Start(Ball());
  play = {};
  ToWaitingSpot();
  play.caught = true;
  Frame();
  EXPECT_EQ(f.fielder10Action, "finish");
  EXPECT_TRUE(f.animator().IsPlaying("appeal"));

  BowlerEndBall freeHit = Ball();
  freeHit.lineFreeHit = true;
  Start(freeHit);
  play = {};
  ToWaitingSpot();
  play.caught = true;  // a catch off a free hit is no wicket: he keeps waiting
  For(1);
  EXPECT_EQ(f.fielder10Action, "waitForBall");

  Start(Ball());
  play = {};
  ToWaitingSpot();
  ThrowAtHim();
  Frame();
  EXPECT_EQ(f.fielder10Action, "waitToCollect");
  // Held in his hand until 7 clip frames of the ball's travel away.
  Until([&] { return f.fielder10Action != "waitToCollect"; }, 2);
  EXPECT_EQ(f.fielder10Action, "collectTheThrow");
  EXPECT_TRUE(f.requests().closeRunning);
  EXPECT_LT(HorizontalDistance(ball.position, f.position()), 7 * animationFPSDivide * 24 + 0.5f);
  EXPECT_GT(HorizontalDistance(ball.position, f.position()), 7 * animationFPSDivide * 24 - 0.5f);
}

TEST_F(BowlerEnd, AReturnGatheredWithNoRunOutIsReportedOneSecondAfterThePause) {
  for (float miss : {0.0f, 0.7f}) {  // at him, and one that goes by out of his reach
    SCOPED_TRACE(miss);
    Start(Ball());
    play = {};
    calls = {};
    ToWaitingSpot();
    play.currentBallNoOfRuns = 2;
    ThrowAtHim(miss);
    Until([&] { return f.fielder10Action == "end"; }, 3);
    ASSERT_EQ(f.fielder10Action, "end");
    EXPECT_TRUE(f.ballInHand());
    EXPECT_EQ(ball.horizontalSpeed, 0) << "the ball is held";
    EXPECT_EQ(f.records().savedThrowAction, "collectTheThrow");
    const double hold = Until([&] { return f.reported(); });
    EXPECT_NEAR(hold, 1 + 1, 2 * dt);  // 1 s + the pause between balls
    EXPECT_EQ(f.report().ending, FieldingEnding::ReturnGathered);
    EXPECT_EQ(f.report().report.report, (BallReport{1, 1, 2, 0, 3, 0, 0, 9, 0, 0, false}));
    EXPECT_FALSE(f.report().deferral.waits());
    // Nothing more is reported for the ball, whatever the running does after it.
    const BowlerEndReport first = f.report();
    play.currentBallNoOfRuns = 3;
    For(5);
    EXPECT_EQ(f.report().report.report, first.report.report);
  }
}

TEST_F(BowlerEnd, BreakingTheWicketAppealAndDecision) {
  struct Case {
    const char* name;
    float batEdgeZ;
    bool out;
    bool overStep = false, lineFreeHit = false;
    int playMode = 0;
    bool matchComplete = false;
    // expected
    bool referred = false;
    const char* umpire = "";
    FieldingEnding ending = FieldingEnding::RunOutBowlerEnd;
    double seconds = 0;  // from the broken wicket to the report (tbb 1)
    BallReport report{};
    float hold = 0;
    bool freeHitNext = false;
  };
  // S 3, non-striker 4, bowler 9; the batsman figure in the -z half: the striker is out.
  const Case cases[] = {
      {"tight, out", -6, true, false, false, 0, false, true, "umpire 3rd Umpire_New", FieldingEnding::ReferralUpheld,
       2 + 4 + 2 + 1, {1, 1, 1, 0, 3, 1, 4, 9, 1, 3, false}},
      {"very tight, not out", -8.8f, false, false, false, 0, false, true, "umpire 3rd Umpire_New",
       FieldingEnding::ReferralTurnedDown, 2 + 4 + 4 + 1, {1, 1, 1, 0, 3, 0, 0, 9, 0, 0, false}},
      {"not tight, out", -2, true, false, false, 0, false, false, "umpire Out2_New", FieldingEnding::RunOutBowlerEnd,
       2 + 4, {1, 1, 1, 0, 3, 1, 4, 9, 1, 3, false}},
      {"not tight, not out", -11, false, false, false, 0, false, false, "umpire fades Crouch_toNotOut_New",
       FieldingEnding::NotOutAfterReplay, 2 + 4, {1, 1, 1, 0, 3, 0, 0, 9, 0, 0, false}},
      {"tight, online", -6, true, false, false, 6, false, false, "umpire Out2_New", FieldingEnding::RunOutBowlerEnd,
       2 + 4, {1, 1, 1, 0, 3, 1, 4, 9, 1, 3, false}},
      {"tight, line free hit", -6, true, false, true, 0, false, false, "umpire Out2_New",
       FieldingEnding::RunOutBowlerEnd, 2 + 4, {1, 1, 1, 0, 3, 1, 4, 9, 1, 3, false}},
      {"not out, line free hit", -6, false, false, true, 0, false, false, "umpire fades Crouch_toNotOut_New",
       FieldingEnding::NotOutOnLineFreeHit, 2 + 4, {1, 1, 1, 0, 3, 0, 0, 9, 0, 0, false}},
      {"out, overstep", -6, true, true, false, 0, false, false, "umpire Out2_New", FieldingEnding::RunOutOnOverstep,
       2 + 4 + 7 + 1, {0, 1, 1, 1, 3, 1, 4, 9, 0, 3, false}, 7, true},
      {"out, overstep, match over", -6, true, true, false, 0, true, false, "umpire Out2_New",
       FieldingEnding::RunOutOnOverstep, 2 + 4 + 5 + 1, {0, 1, 1, 1, 3, 1, 4, 9, 0, 3, false}, 5, false},
      {"not out, overstep", -11, false, true, false, 0, false, false, "umpire fades Crouch_toNotOut_New",
       FieldingEnding::NotOutOnOverstep, 2 + 4 + 7 + 1, {0, 1, 1, 1, 3, 0, 0, 9, 0, 0, false}, 7, true},
      {"not out, overstep, match over", -11, false, true, false, 0, true, false, "umpire fades Crouch_toNotOut_New",
       FieldingEnding::NotOutOnOverstep, 2 + 4 + 5 + 1, {0, 1, 1, 1, 3, 0, 0, 9, 0, 0, false}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BowlerEndBall b = Ball();
    b.overStepBall = c.overStep;
    b.lineFreeHit = c.lineFreeHit;
    b.isLineFreeHitBallCompleted = !c.lineFreeHit;
    b.playModeSelected = c.playMode;
    b.checkForMatchComplete = [&](int, int) { return c.matchComplete; };
    Start(b);
    play = {};
    calls = {};
    ToWaitingSpot();
    const double seconds = BreakAndDecide(c.batEdgeZ, c.out);
    ASSERT_TRUE(f.reported());
    EXPECT_EQ(f.isRunOut, c.out);
    EXPECT_EQ(f.referred, c.referred);
    EXPECT_TRUE(calls.Logged(c.umpire)) << c.umpire;
    EXPECT_TRUE(calls.Logged("sound Cheer") && calls.Logged("sound Bowled")) << "the crowd at the broken wicket";
    EXPECT_NEAR(seconds, c.seconds, 3 * dt);
    EXPECT_EQ(f.report().ending, c.ending);
    EXPECT_EQ(f.report().report.report, c.report);
    EXPECT_EQ(f.report().report.noBallsAdded, c.overStep ? 1 : 0);
    if (c.overStep) {
      EXPECT_EQ(f.noBallActionWaitTime, c.hold);
      EXPECT_EQ(f.lineFreeHitGranted, c.freeHitNext);
      EXPECT_TRUE(calls.Logged(c.out ? "umpire OutNoBallFreeHit_New" : "umpire NoBallFreeHit_New"));
    }
    if (c.referred) {
      // The live verdict is heard at once, before the big screen shows the third umpire's.
      const std::string live = c.out ? "sound Cheer" : "sound Beaten";
      const size_t referral = calls.Index("umpire 3rd Umpire_New");
      EXPECT_LT(std::find(calls.log.begin() + referral, calls.log.end(), live) - calls.log.begin(),
                calls.Index("screen 1"));
      EXPECT_TRUE(calls.Logged(c.out ? "screen 3" : "screen 2"));
      EXPECT_TRUE(calls.Logged("referral replay"));
    }
  }
}

TEST_F(BowlerEnd, TightCalls) {
  struct Case {
    float z;
    bool tight, veryTight;
  };
  const Case cases[] = {{3.9f, false, false}, {4.1f, true, false},  {8.3f, true, false}, {8.5f, true, true},
                        {-8.9f, true, true},  {9.0f, true, false},  {10.7f, true, false}, {10.8f, false, false},
                        {-12, false, false},  {0, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(f.IsTightRunoutCall(c.z), c.tight) << c.z;
    EXPECT_EQ(f.veryTightRunoutCall, c.veryTight) << c.z;
  }
}

TEST_F(BowlerEnd, OverstepEndingsGoToTheReplayLogicAndAreReportedByItsSkip) {
  struct Case {
    const char* name;
    bool defence, stump, out;
    bool matchComplete;
    const char* status;
    FieldingEnding ending;
    float hold;
    BallReport report;
  };
  const Case cases[] = {
      {"return gathered", false, false, false, false, "bowlercollectstheball", FieldingEnding::ReturnGatheredOnOverstep,
       4, {0, 1, 2, 1, 3, 0, 0, 9, 0, 0, false}},
      {"return gathered, match over", false, false, false, true, "bowlercollectstheball",
       FieldingEnding::ReturnGatheredOnOverstep, 2, {0, 1, 2, 1, 3, 0, 0, 9, 0, 0, false}},
      {"defensive stroke", true, false, false, false, "bowlercollectsdotball", FieldingEnding::DefenceGatheredOnOverstep,
       4, {0, 1, 0, 1, 3, 0, 0, 9, 0, 0, false}},
      {"run-out turned down", false, true, false, false, "bowlerrunoutappealsandnotout",
       FieldingEnding::NotOutOnOverstep, 7, {0, 1, 2, 1, 3, 0, 0, 9, 0, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BowlerEndBall b = Ball(c.defence ? "bt6Defense" : "bt6StraightDrive");
    b.overStepBall = true;
    b.checkForMatchComplete = [&](int, int) { return c.matchComplete; };
    Start(b);
    play = {};
    calls = {};
    if (c.defence) {
      ball.position = {0, 0, 0};
    } else {
      ToWaitingSpot();
      play.currentBallNoOfRuns = 2;
      if (c.stump) {
        BreakAndDecide(-11, false, 2);
      } else {
        ThrowAtHim();
      }
    }
    Until([&] { return f.reported(); });
    ASSERT_TRUE(f.reported());
    EXPECT_EQ(f.noBallRunUpdateStatus, c.status);
    EXPECT_EQ(f.noBallActionWaitTime, c.hold);
    EXPECT_TRUE(calls.Logged("umpire NoBallFreeHit_New"));
    const BallDeferral& d = f.report().deferral;
    EXPECT_TRUE(d.waits());
    EXPECT_EQ(d.noBallRunUpdateStatus, c.status);
    EXPECT_FALSE(d.runoutFailedAttempt);
    EXPECT_EQ(f.report().ending, c.ending);
    EXPECT_EQ(f.report().report.report, c.report);
    EXPECT_EQ(f.report().report.noBallsAdded, 1);
    // Reported at once or after the replay, it is the same report.
    const HeldReport later = NoBallReportAfterReplay(d.noBallRunUpdateStatus, 3, 9, d.runs);
    EXPECT_TRUE(later.reports);
    EXPECT_EQ(later.report, f.report().report.report);
    EXPECT_EQ(later.noBallsAdded, 1);
  }
}

TEST_F(BowlerEnd, ATurnedDownAppealIsReportedAfterItsReplayWithTheRunsAtTheBrokenWicket) {
  Start(Ball());
  play = {};
  ToWaitingSpot();
  BreakAndDecide(-11, false, 1);
  play.currentBallNoOfRuns = 2;  // what the running does after the appeal does not count
  ASSERT_TRUE(f.reported());
  const BallDeferral& d = f.report().deferral;
  EXPECT_TRUE(d.runoutFailedAttempt);
  EXPECT_EQ(d.noBallRunUpdateStatus, "");
  EXPECT_EQ(d.runs, 1);
  EXPECT_EQ(f.report().ending, FieldingEnding::NotOutAfterReplay);
  EXPECT_EQ(f.report().report.report, (BallReport{1, 1, 1, 0, 3, 0, 0, 9, 0, 0, false}));
  // Endings reported at once wait for nothing.
  Start(Ball());
  play = {};
  ToWaitingSpot();
  BreakAndDecide(-2, true, 1);
  EXPECT_FALSE(f.report().deferral.waits());
}

TEST_F(BowlerEnd, WalkingInToADefensiveStroke) {
  for (const char* status : {"shotSuccess", "onPads"}) {
    SCOPED_TRACE(status);
    BowlerEndBall b = Ball("bt6Defense");
    b.ballStatus = status;
    Start(b);
    play = {};
    ball.position = {0.2f, 0, 2};
    play.fielderSpeed = 7;
    const engine::Vec3 from = f.position();
    Frame();
    EXPECT_EQ(f.fielder10Action, "run");
    const double walk = Until([&] { return f.fielder10Action == "pickupAttempt"; }, 5);
    // He runs at the fielders' speed and stops a metre short.
    EXPECT_NEAR(walk, (HorizontalDistance(from, ball.position) - 1) / 7, 2 * dt);
    EXPECT_TRUE(f.animator().IsPlaying("lowCatch"));
    EXPECT_EQ(f.animator().Speed("lowCatch"), 5);
    Until([&] { return f.fielder10Action == "pickedup"; }, 2);
    EXPECT_TRUE(f.requests().stopTheFielders);
    EXPECT_TRUE(f.ballInHand());
    EXPECT_EQ(f.animator().Speed("lowCatch"), 1);
    Until([&] { return f.fielder10Action == "end"; }, 3);
    const double hold = Until([&] { return f.reported(); });
    EXPECT_NEAR(hold, 1 - 0.5, 2 * dt);  // the pause between balls less half a second
    EXPECT_EQ(f.report().ending, FieldingEnding::DefenceGathered);
    EXPECT_EQ(f.report().report.report, (BallReport{1, 1, 0, 0, 3, 0, 0, 9, 0, 0, false}));
  }
  // A fielder who gets to it first has it: he gives way and reports nothing.
  Start(Ball("bt6Defense"));
  play = {};
  ball.position = {0.2f, 0, 20};
  Frame();
  play.takenByFielder = true;
  For(5);
  EXPECT_EQ(f.fielder10Action, "finish");
  EXPECT_FALSE(f.reported());
}

TEST_F(BowlerEnd, TheReferralsReplayRestoresTheRecordedVerdict) {
  Start(Ball());
  play = {};
  calls.runReferralReplay = true;
  ToWaitingSpot();
  BreakAndDecide(-6, true, 2);
  // The replay runs: no report until it is over.
  EXPECT_TRUE(calls.Logged("referral replay"));
  EXPECT_FALSE(f.reported());
  EXPECT_EQ(f.fielder10Action, "");
  const BowlerEndRecords records = f.records();
  EXPECT_EQ(records.savedThrowAction, "collectTheThrowAndStump");
  EXPECT_TRUE(records.savedIsRunOut);
  EXPECT_EQ(records.savedCurrentBallNoOfRuns, 2);

  // The ball again from its records: the live test says not out, the record says out.
  BowlerEndBall again = Ball();
  again.replay = true;
  Start(again);
  play = {};
  ToWaitingSpot();
  play.runInProgress = false;
  play.outOfGround = false;
  play.batsmanZ = -5;  // the runners run again as they did
  ThrowAtHim();
  Until([&] { return f.fielder10Action == "waitFor3rdUmpireResultForRunout"; }, 10);
  EXPECT_EQ(f.fielder10Action, "waitFor3rdUmpireResultForRunout");
  EXPECT_TRUE(f.isRunOut);
  Until([&] { return f.reported(); });
  EXPECT_EQ(f.report().ending, FieldingEnding::ReferralUpheld);
  EXPECT_EQ(f.report().report.report, (BallReport{1, 1, 2, 0, 3, 1, 4, 9, 1, 3, false}));
  EXPECT_TRUE(calls.Logged("screen 3"));
}

TEST_F(BowlerEnd, SkippingTheReferralsReplayGoesStraightToTheVerdict) {
  Start(Ball());
  play = {};
  calls.runReferralReplay = true;
  ToWaitingSpot();
  BreakAndDecide(-8.6f, false, 1);
  ball.horizontalSpeed = 20;
  f.SkipThirdUmpireRunoutReplay(now, ball);
  EXPECT_EQ(ball.horizontalSpeed, 0);
  EXPECT_TRUE(f.thirdUmpireRunoutReplaySkipped);
  EXPECT_EQ(f.fielder10Action, "waitFor3rdUmpireResultForRunout");
  const double verdict = Until([&] { return f.reported(); });
  EXPECT_NEAR(verdict, 4 + 1, 2 * dt);  // a very tight call keeps the pending picture 4 s
  EXPECT_EQ(f.report().ending, FieldingEnding::ReferralTurnedDown);
  EXPECT_TRUE(calls.Logged("screen 2"));
}

TEST(BowlerEndSpots, ReadFromTheFieldingSceneBesideTheNonStrikersStumps) {
  engine::Scene scene("Ground");
  MergeSceneFile(scene, FieldingSceneFile());
  const BowlerEndSpots s = BowlerEndSpots::FromScene(scene);
  EXPECT_FLOAT_EQ(s.stump2Crease.z, -kCreaseEdge);
  EXPECT_NEAR(s.stump2Spot.z, -(kCreaseEdge + 1.22f), 1e-4);
  for (const engine::Vec3& spot :
       {s.fielderStraightBallStumping, s.fielderOffSideBallStumping, s.fielderLegSideBallStumping})
    EXPECT_LT(HorizontalDistance(spot, s.stump2Spot), 1.0f) << "a waiting spot away from the stumps";
  EXPECT_LT(s.fielderOffSideBallStumping.x, 0);
  EXPECT_GT(s.fielderLegSideBallStumping.x, 0);
  engine::Scene empty("Empty");
  EXPECT_THROW(BowlerEndSpots::FromScene(empty), engine::SceneError);
}

// On the ground his no-ball signal is the main umpire's signalling view when the hold
// begins, and the referral's pending decision is seen through the overview camera; his
// run-out decisions are left to the umpires' watch of his state.
TEST(BowlerEndViews, NoBallSignalsAndThePendingDecisionReachTheUmpiresAndCameras) {
  engine::Scene scene("Fielding");
  MergeSceneFile(scene, FieldingSceneFile());
  const engine::ClipTable clips = engine::ClipTable::LoadFile(FieldingClipsFile());
  Broadcast broadcast(scene, clips, 3);
  broadcast.ResetForBall(true, true);
  BowlerEndViews views(broadcast);
  views.PlayMainUmpire("Out2_New", false);
  EXPECT_TRUE(broadcast.BallSignals().empty());
  EXPECT_EQ(broadcast.LiveCamera(), "mainCamera");
  views.PlayMainUmpire("OutNoBallFreeHit_New", false);
  EXPECT_EQ(broadcast.BallSignals(), std::vector<std::string>{"OutNoBallFreeHit_New"});
  EXPECT_EQ(broadcast.LiveCamera(), "umpireCamera");
  views.ShowThirdUmpireDecisionView();
  EXPECT_EQ(broadcast.LiveCamera(), "introCamera");
}

}  // namespace
}  // namespace crease
