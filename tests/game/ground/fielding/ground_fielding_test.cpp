// Whole balls on the ground's frame loop with the fielding side on: from BowlNextBall to one
// report, for the computer and the player's bot at the crease, over every bowler kind.
#include "game/ground/fielding/ground_fielding.h"

#include <gtest/gtest.h>

#include <optional>

#include <cstdio>
#include <map>

#include "game/ground/delivery/nets.h"

namespace crease {
namespace {

struct BallTally {
  std::map<std::string, int> ends;
  std::map<int, int> completedRuns;  // legal balls ended by running, by runs
  double longest = 0;
  float widest = 0;
  int unreported = 0;
  int bowlerEndRunOuts = 0;  // run out by the bowler's-end fielder
  int referrals = 0;         // his run-out appeals that went to the third umpire
  int padsPickedUp = 0;      // balls off the pads he walked in to
};

void Bowl(BallTally& run, const std::string& batsman, const std::string& bowler, int balls, uint64_t seed) {
  NetsOptions o;
  o.balls = balls;
  o.batsman = batsman;
  o.bowler = bowler;
  o.seed = seed;
  // The nets own the fielding side and end it with the run: its totals are kept as it goes.
  struct KeptTotals : GroundFielding {
    KeptTotals(engine::Input& input, const GroundFieldingOptions& f, std::optional<FieldingTotals>& out)
        : GroundFielding(input, f), out_(out) {}
    ~KeptTotals() override { out_ = totals(); }
    std::optional<FieldingTotals>& out_;
  };
  std::optional<FieldingTotals> kept;
  std::unique_ptr<RunningBot> bot;
  o.fielding = [&](GroundController& g, engine::Input& input, engine::InputSource* inner) {
    GroundFieldingOptions f;
    f.seed = seed;
    auto fielding = std::make_unique<KeptTotals>(input, f, kept);
    if (inner) {
      bot = std::make_unique<RunningBot>(*fielding, g, inner, o.skill);
      input.SetSource(bot.get());
    }
    return std::unique_ptr<FieldingHook>(std::move(fielding));
  };
  NetsResult r = RunNets(o);
  bot.reset();
  ASSERT_TRUE(kept.has_value());
  const FieldingTotals& totals = *kept;
  for (const DeliveryOutcome& b : r.balls) {
    ++run.ends[b.end];
    run.unreported += !b.reported;
    if (b.end == "runs" && b.report.validBall == 1) ++run.completedRuns[b.report.runsScored];
  }
  run.longest = std::max(run.longest, totals.longestBallSeconds);
  run.widest = std::max(run.widest, totals.widestFielder);
  run.bowlerEndRunOuts += totals.bowlerEndRunOuts;
  run.referrals += totals.referrals;
  run.padsPickedUp += totals.padsPickedUp;
}

void Print(const char* title, BallTally& run) {
  std::printf("  %s:", title);
  for (const auto& [end, n] : run.ends) std::printf(" %s %d,", end.c_str(), n);
  std::printf(" runs");
  for (const auto& [runs, n] : run.completedRuns) std::printf(" %dx%d", runs, n);
  std::printf("; longest ball %.1f s, widest fielder %.1f m; at the bowler's end %d run out, %d referred, %d off "
              "the pads picked up\n",
              run.longest, run.widest, run.bowlerEndRunOuts, run.referrals, run.padsPickedUp);
}

struct TwoThousand {
  BallTally pace, spin, all;
};

TwoThousand BowlTwoThousand(const std::string& batsman) {
  TwoThousand t;
  Bowl(t.pace, batsman, "fast", 700, 21);
  Bowl(t.pace, batsman, "medium", 600, 22);
  // The spin seed has a run-out at the keeper's end among its balls (they are rare: a few in
  // 10000 balls once the bat edge leads the batsman's run).
  Bowl(t.spin, batsman, "spin", 700, 25);
  Print("pace", t.pace);
  Print("spin", t.spin);
  t.all = t.pace;
  t.all.bowlerEndRunOuts += t.spin.bowlerEndRunOuts;
  t.all.referrals += t.spin.referrals;
  for (const auto& [end, n] : t.spin.ends) t.all.ends[end] += n;
  for (const auto& [runs, n] : t.spin.completedRuns) t.all.completedRuns[runs] += n;
  return t;
}

class TwoThousandBalls : public testing::TestWithParam<std::string> {};

TEST_P(TwoThousandBalls, EveryBallEndsInOneReport) {
  TwoThousand t = BowlTwoThousand(GetParam());
  for (BallTally* run : {&t.pace, &t.spin}) {
    EXPECT_EQ(run->unreported, 0);
    EXPECT_EQ(run->ends["undecided"], 0);
    EXPECT_LT(run->longest, 60.0) << "a ball took more than 60 s of game time";
    EXPECT_LT(run->widest, 70.0f) << "a fielder ran beyond the boards";
    // Every ball off the pads without an appeal is picked up by the bowler's-end fielder.
    EXPECT_GE(run->padsPickedUp, run->ends["pads"]);
  }
  BallTally& all = t.all;
  EXPECT_GT(all.ends["caught"], 0);
  EXPECT_GT(all.ends["run out"], 0);
  EXPECT_LE(all.bowlerEndRunOuts, all.ends["run out"]);
  // The computer batsman is run out at both ends. The player's running bot is rarely run out
  // at all (a handful in 2000 balls), so his run-outs at this end are not asked for.
  if (GetParam() == "computer") {
    EXPECT_GT(all.bowlerEndRunOuts, 0) << "nobody run out by the bowler's-end fielder";
    EXPECT_LT(all.bowlerEndRunOuts, all.ends["run out"]) << "nobody run out at the keeper's end";
    EXPECT_GT(all.referrals, 0) << "no run-out call at the bowler's end went to the third umpire";
  }
  EXPECT_GT(all.ends["four"], 0);
  EXPECT_GT(all.ends["six"], 0);
  EXPECT_GT(all.ends["wide"], 0);
  EXPECT_GT(all.ends["caught behind"], 0);
  // A ball that beats the bat and the keeper, and a batsman beaten by the spinner.
  EXPECT_GT(all.ends["byes"], 0);
  EXPECT_GT(t.spin.ends["stumped"], 0);
  EXPECT_EQ(t.pace.ends["stumped"], 0) << "a stumping off a pace bowler";
  EXPECT_GT(all.completedRuns[1], 0);
  EXPECT_GT(all.completedRuns[2], 0);
  EXPECT_GT(all.completedRuns[3], 0);
  // Singles are the common run; an all-run four is rare.
  EXPECT_GT(all.completedRuns[1], all.completedRuns[3]);
  EXPECT_LT(all.completedRuns[4], all.completedRuns[1] / 4);
  // A four is a boundary, not most of the balls.
  EXPECT_LT(all.ends["four"], 2000 / 5);
}

INSTANTIATE_TEST_SUITE_P(Batsmen, TwoThousandBalls, testing::Values("computer", "bot"));

// The strokes only a lofted shot plays.
bool LoftedStroke(const std::string& s) {
  for (const char* l : {"loftOffSide", "loftLegSide", "loftStraight", "loftStraightShortBall",
                        "straightDrivePowerShot", "PitchlineLite_LassoShot",
                        "PitchlineLite_LoftedSquareDrive", "PitchlineLite_HelicopterShot"})
    if (s == l) return true;
  return false;
}

std::vector<DeliveryOutcome> ComputerFacesField(int fieldSet) {
  NetsOptions o;
  o.balls = 400;
  o.bowler = "medium";
  o.seed = 31;
  o.fielding = [&](GroundController&, engine::Input& input, engine::InputSource*) {
    GroundFieldingOptions f;
    f.seed = o.seed;
    f.fieldSet = fieldSet;
    return std::unique_ptr<FieldingHook>(std::make_unique<GroundFielding>(input, f));
  };
  return RunNets(o).balls;
}

// Over a crowded ring (more than six fielders inside 45 m) the computer batsman lofts more
// often: the same deliveries, and every ball he lofted over the open field he lofts again.
TEST(ComputerBatsmanOnTheField, LoftsMoreOftenOverACrowdedRing) {
  const std::vector<DeliveryOutcome> open = ComputerFacesField(10);     // four inside the ring
  const std::vector<DeliveryOutcome> crowded = ComputerFacesField(1);   // eight inside
  ASSERT_EQ(open.size(), crowded.size());
  int openLofts = 0, crowdedLofts = 0;
  for (size_t i = 0; i < open.size(); ++i) {
    ASSERT_EQ(open[i].spot.x, crowded[i].spot.x) << "ball " << i + 1;
    openLofts += LoftedStroke(open[i].stroke);
    crowdedLofts += LoftedStroke(crowded[i].stroke);
    if (LoftedStroke(open[i].stroke)) {
      EXPECT_EQ(crowded[i].stroke, open[i].stroke) << "ball " << i + 1;
    }
  }
  std::printf("  lofted strokes: open field %d, crowded ring %d\n", openLofts, crowdedLofts);
  EXPECT_GT(crowdedLofts, openLofts + 10);
}

}  // namespace
}  // namespace crease
