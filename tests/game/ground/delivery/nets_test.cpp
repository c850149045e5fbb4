// Whole deliveries on the ground, through the same code as `crease nets`.
#include "game/ground/delivery/nets.h"

#include <gtest/gtest.h>

#include "support/process.h"

namespace crease {
namespace {

struct Rates {
  double meets, rope, bowledOrLbw;
  int undecided;
};

Rates Measure(const std::string& bowler, const std::string& hand, uint64_t seed) {
  NetsOptions o;
  o.balls = 2000;
  o.bowler = bowler;
  o.battingHand = hand;
  o.seed = seed;
  NetsResult r = RunNets(o);
  int legal = 0, meets = 0, rope = 0, out = 0;
  for (const DeliveryOutcome& b : r.balls) {
    if (!b.wide && !b.overstep) {
      ++legal;
      meets += b.met == "bat";
    }
    rope += b.end == "four" || b.end == "six";
    out += b.end == "bowled" || b.end == "lbw out";
  }
  return {double(meets) / legal, rope / 2000.0, out / 2000.0, r.totals.undecided};
}

TEST(Nets, ComputerBatsmanOverTwoThousandBallsPerBowlerKind) {
  for (const char* bowler : {"fast", "medium", "spin"}) {
    for (const char* hand : {"right", "left"}) {
      Rates r = Measure(bowler, hand, 2024);
      SCOPED_TRACE(std::string(bowler) + " to a " + hand + "-hander");
      EXPECT_GE(r.meets, 0.55);
      EXPECT_LE(r.meets, 0.90);
      EXPECT_GE(r.rope, 0.08);
      EXPECT_LE(r.rope, 0.30);
      EXPECT_GE(r.bowledOrLbw, 0.01);
      EXPECT_LE(r.bowledOrLbw, 0.06);
      EXPECT_EQ(r.undecided, 0);
    }
  }
}

// Leg before needs the pads in front of the stumps when the bat is beaten: the stride of the
// stroke, pads grown by the ball's radius. Without them it is (almost) never given.
TEST(Nets, LegBeforeIsGivenOnSomeBallsPerBowlerKind) {
  for (const char* bowler : {"fast", "medium", "spin"}) {
    for (const char* hand : {"right", "left"}) {
      NetsOptions o;
      o.balls = 2000;
      o.bowler = bowler;
      o.battingHand = hand;
      NetsResult r = RunNets(o);
      int out = 0, appeals = 0;
      for (const DeliveryOutcome& b : r.balls) {
        out += b.end == "lbw out";
        appeals += b.end == "lbw out" || b.end == "lbw not out";
      }
      SCOPED_TRACE(std::string(bowler) + " to a " + hand + "-hander");
      EXPECT_GE(out, 6);     // 0.3 %
      EXPECT_LE(out, 50);    // 2.5 %
      EXPECT_GT(appeals, out);  // some appeals are turned down
    }
  }
}

TEST(Nets, ALeaveNeverScoresOffTheBat) {
  NetsOptions o;
  o.balls = 300;
  o.batsman = "leave";
  for (const char* bowler : {"fast", "spin"}) {
    o.bowler = bowler;
    NetsResult r = RunNets(o);
    EXPECT_EQ(r.totals.runsOffBat, 0);
    EXPECT_EQ(r.totals.met.at("bat"), 0);
    EXPECT_EQ(r.totals.undecided, 0);
    // No stroke at all when pads or stumps took the ball before the end of the window.
    for (const DeliveryOutcome& b : r.balls) ASSERT_TRUE(b.stroke.empty() || b.stroke == "bt6Leave") << b.stroke;
  }
}

TEST(Nets, EveryBallEndsInExactlyOneReport) {
  NetsOptions o;
  o.balls = 200;
  o.bowler = "medium";
  NetsResult r = RunNets(o);
  for (const DeliveryOutcome& b : r.balls) {
    ASSERT_TRUE(b.reported) << b.ball;
    // Boundaries carry their runs, wides one extra and no ball of the over.
    if (b.end == "four" || b.end == "six") {
      EXPECT_EQ(b.report.runsScored, b.end == "four" ? 4 : 6);
      EXPECT_TRUE(b.report.isBoundary);
    }
    if (b.wide && b.end == "keeper") {
      EXPECT_EQ(b.report.validBall, 0);
      EXPECT_EQ(b.report.extraRun, 1);
    }
    if (b.end == "bowled" && !b.overstep && !b.freeHit) {
      EXPECT_EQ(b.report.wicketType, 1);
    }
    if (b.overstep) {
      EXPECT_EQ(b.report.extraRun, 1);
    }
  }
}

TEST(Nets, BotsPlayThroughTheSameInputsAsAPlayer) {
  NetsOptions bat;
  bat.balls = 200;
  bat.batsman = "bot";
  bat.skill = 0.9f;
  NetsResult r = RunNets(bat);
  EXPECT_EQ(r.totals.undecided, 0);
  EXPECT_GT(r.totals.met.at("bat"), 60);  // a skilled bot meets most balls
  NetsOptions clumsy = bat;
  clumsy.skill = 0.0f;
  EXPECT_LT(RunNets(clumsy).totals.met.at("bat"), r.totals.met.at("bat"));

  NetsOptions bowl;
  bowl.balls = 100;
  bowl.bowling = "bot";
  NetsResult b = RunNets(bowl);
  EXPECT_EQ(b.totals.undecided, 0);
  int fast = 0;
  for (const DeliveryOutcome& d : b.balls) fast += d.speed >= 6;
  EXPECT_GT(fast, 50);  // the bot aims for steps 6 to 8
}

TEST(Nets, TheBowlingBotsWidesFollowItsSkill) {
  // Wides of 300 balls to each hand; a skilled bowler bowls few, a clumsy one clearly more.
  struct Case {
    float skill;
    double minRate, maxRate;
  };
  for (const Case& c : {Case{1.0f, 0.0, 0.02}, Case{0.7f, 0.0, 0.05}, Case{0.0f, 0.06, 0.30}}) {
    for (const char* hand : {"right", "left"}) {
      SCOPED_TRACE(testing::Message() << "skill " << c.skill << " to a " << hand << "-hander");
      NetsOptions o;
      o.balls = 300;
      o.bowling = "bot";
      o.battingHand = hand;
      o.skill = c.skill;
      o.seed = 31;
      NetsResult r = RunNets(o);
      const double rate = r.totals.wides / 300.0;
      EXPECT_GE(rate, c.minRate);
      EXPECT_LE(rate, c.maxRate);
      EXPECT_EQ(r.totals.undecided, 0);
    }
  }
}

TEST(Nets, TheBattingBotTimesItsPressForTheStrokeItPlays) {
  // A press from the moment a stroke can be played is timed by the ground, and a late one
  // only while the clip can still catch up: the bot aims between the two for the stroke its
  // keys play, so at skill 0.7 it meets more than two balls in three.
  for (const char* bowler : {"fast", "spin"}) {
    SCOPED_TRACE(bowler);
    NetsOptions o;
    o.balls = 2000;
    o.batsman = "bot";
    o.bowler = bowler;
    o.seed = 2024;
    const NetsResult r = RunNets(o);
    EXPECT_GE(double(r.totals.met.at("bat")) / r.totals.legal, 0.68);
    EXPECT_EQ(r.totals.undecided, 0);
  }
}

TEST(Nets, TheBowlingBotOverstepsRarelyAndLessWithSkill) {
  // Oversteps of 600 balls: a steady bowler keeps his front foot behind the line on all but
  // a few; a clumsy one still oversteps now and then.
  struct Case {
    float skill;
    int minOversteps, maxOversteps;
  };
  for (const Case& c : {Case{1.0f, 0, 3}, Case{0.7f, 0, 6}, Case{0.0f, 6, 60}}) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill);
    NetsOptions o;
    o.balls = 600;
    o.bowling = "bot";
    o.skill = c.skill;
    o.seed = 41;
    const NetsResult r = RunNets(o);
    EXPECT_GE(r.totals.oversteps, c.minOversteps);
    EXPECT_LE(r.totals.oversteps, c.maxOversteps);
    EXPECT_EQ(r.totals.undecided, 0);
  }
}

TEST(NetsCommand, SameSeedSameOutputByteForByte) {
  auto a = testsupport::RunCrease({"nets", "--balls", "40", "--seed", "77", "--json"});
  auto b = testsupport::RunCrease({"nets", "--balls", "40", "--seed", "77", "--json"});
  auto c = testsupport::RunCrease({"nets", "--balls", "40", "--seed", "78", "--json"});
  ASSERT_EQ(a.exit_code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
  EXPECT_NE(a.out.find("\"totals\""), std::string::npos);
  auto text = testsupport::RunCrease({"nets", "--balls", "3", "--bowler", "spin", "--batsman", "leave"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find("stroke bt6Leave"), std::string::npos);
  EXPECT_NE(text.out.find("totals: 3 balls"), std::string::npos);
  auto bad = testsupport::RunCrease({"nets", "--bowler", "quick"});
  EXPECT_EQ(bad.exit_code, 2);
}

TEST(CheckAssetsCommand, ShippedAssetsAreCleanAndAFaultIsNamed) {
  auto ok = testsupport::RunCrease({"check-assets"});
  EXPECT_EQ(ok.exit_code, 0) << ok.out << ok.err;
  // A copy of the assets with a stroke clip's contact moved and a marker missing.
  testsupport::TempDir dir;
  const std::string src = CREASE_TEST_SOURCE_DIR "/../assets";
  ASSERT_EQ(std::system(("mkdir -p " + dir.path() + "/scenes " + dir.path() + "/animation && cp " + src +
                         "/scenes/ground*.json " + dir.path() + "/scenes/ && cp " + src +
                         "/animation/ground_clips.json " + dir.path() + "/animation/")
                            .c_str()),
            0);
  ASSERT_EQ(std::system(("sed -i 's/\"name\": \"bt6CoverDrive\",/\"name\": \"bt6CoverDriveX\",/' " +
                         dir.path() + "/animation/ground_clips.json")
                            .c_str()),
            0);
  auto clip = testsupport::RunCrease({"check-assets", "--assets", dir.path()});
  EXPECT_EQ(clip.exit_code, 1);
  EXPECT_NE(clip.out.find("ground_clips.json: no clip \"bt6CoverDrive\""), std::string::npos) << clip.out;
  // The leave without its front-leg track.
  ASSERT_EQ(std::system(("sed -i '0,/\"frontLeg\"/s//\"frontFoot\"/' " + dir.path() + "/animation/ground_clips.json")
                            .c_str()),
            0);
  auto legs = testsupport::RunCrease({"check-assets", "--assets", dir.path()});
  EXPECT_EQ(legs.exit_code, 1);
  EXPECT_NE(legs.out.find("clip \"bt6Leave\" has no \"frontLeg\" track"), std::string::npos) << legs.out;
  ASSERT_EQ(std::system(("sed -i 's/\"stump1Crease\"/\"stumpCrease\"/' " + dir.path() + "/scenes/ground.json").c_str()),
            0);
  auto marker = testsupport::RunCrease({"check-assets", "--assets", dir.path()});
  EXPECT_EQ(marker.exit_code, 1);
  EXPECT_NE(marker.out.find("stump1Crease"), std::string::npos) << marker.out;
}

}  // namespace
}  // namespace crease
