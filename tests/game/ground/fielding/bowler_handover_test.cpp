// The bowler giving way to the bowler's-end fielder at a ball on the stumps or the pads, on
// the real ground with the fielders and the replay: every such ball goes through his handover
// (the bowled appeal, the leg-before appeal, dropped on a free hit) and reports once, as it
// did when the ground judged those balls without him.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/ground/delivery/nets.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/fielding/ground_replay.h"

namespace crease {
namespace {

// What the ground holds right after the handover of a live ball.
struct Handover {
  std::string how;       // the record's "appeal", "lbwAppeal", "dropped", "idle"
  bool lbwAppeal = false;  // the ground's appeal after it
  bool fielderInCharge = false;
  double decisionFrom = 0, at = 0;  // the ground's stayStartTime, and when it happened
};

// The real fielding side, watched at the handover; or with the handover left out, the ground
// judging the ball by itself as before.
class WatchedFielding : public GroundFielding {
 public:
  WatchedFielding(engine::Input& input, GroundFieldingOptions o, std::map<int, Handover>* seen)
      : GroundFielding(input, o), seen_(seen) {}
  void BowlerHandedOver(GroundController& g) override {
    if (!seen_) {
      FieldingHook::BowlerHandedOver(g);
      return;
    }
    GroundFielding::BowlerHandedOver(g);
    if (g.replay() && g.replay()->replayMode()) return;
    Handover h{record().handover, g.lbwAppeal, fielded().fielder10().canActivateBowler, g.stayStartTime, g.Now()};
    const bool first = seen_->emplace(g.ballsBowled(), h).second;
    EXPECT_TRUE(first) << "ball " << g.ballsBowled() << " handed over twice";
  }

 private:
  std::map<int, Handover>* seen_;
};

NetsOptions FieldAndReplay(const char* bowler, int balls, uint64_t seed, std::map<int, Handover>* seen) {
  NetsOptions o;
  o.balls = balls;
  o.bowler = bowler;
  o.seed = seed;
  o.fielding = [=](GroundController&, engine::Input& input, engine::InputSource*) {
    GroundFieldingOptions f;
    f.seed = seed;
    return std::unique_ptr<FieldingHook>(std::make_unique<WatchedFielding>(input, f, seen));
  };
  o.replay = [=](GroundController& g, engine::FrameLoop& loop, engine::Input& input, FieldingHook* fielding) {
    return std::unique_ptr<ReplayHook>(
        std::make_unique<GroundReplay>(g, loop, input, dynamic_cast<GroundFielding*>(fielding), seed));
  };
  return o;
}

class HandedOver : public testing::TestWithParam<std::tuple<const char*, uint64_t>> {};

TEST_P(HandedOver, BowledAndLegBeforeBallsGoThroughTheFielderAndReportOnceAsBefore) {
  const auto [bowler, seed] = GetParam();
  constexpr int kBalls = 400;
  std::map<int, Handover> seen;
  const NetsResult before = RunNets(FieldAndReplay(bowler, kBalls, seed, nullptr));
  const NetsResult now = RunNets(FieldAndReplay(bowler, kBalls, seed, &seen));
  ASSERT_EQ(now.balls.size(), before.balls.size());
  EXPECT_EQ(now.totals.reports, kBalls) << "a ball reported twice or not at all";
  EXPECT_EQ(now.totals.replayDivergences, 0);
  std::map<std::string, int> how;
  for (size_t i = 0; i < now.balls.size(); ++i) {
    const DeliveryOutcome &b = now.balls[i], &old = before.balls[i];
    SCOPED_TRACE("ball " + std::to_string(b.ball) + " " + b.end);
    EXPECT_EQ(b.end, old.end);
    EXPECT_EQ(b.report, old.report);
    EXPECT_EQ(b.noBalls, old.noBalls);
    EXPECT_TRUE(b.reported);
    const auto it = seen.find(b.ball);
    if (b.met != "stumps" && b.met != "pads") {
      EXPECT_EQ(it, seen.end()) << "handed over without a ball on the stumps or pads";
      continue;
    }
    ASSERT_NE(it, seen.end()) << "no handover";
    const Handover& h = it->second;
    ++how[h.how];
    EXPECT_TRUE(h.fielderInCharge);
    if (b.met == "stumps") {
      EXPECT_EQ(h.how, b.freeHit ? "idle" : "appeal");
      EXPECT_FALSE(h.lbwAppeal);
    } else if (b.end == "lbw out") {
      EXPECT_EQ(h.how, "lbwAppeal");
    } else if (b.end == "lbw not out") {
      EXPECT_EQ(h.how, b.freeHit ? "dropped" : "lbwAppeal");
    } else {
      EXPECT_EQ(h.how, "idle");  // not appealed: he walks in to it
    }
    // The ground times its decision from his appeal, which stands only when he took it up.
    EXPECT_EQ(h.lbwAppeal, h.how == "lbwAppeal");
    if (h.how == "lbwAppeal" || h.how == "dropped") {
      EXPECT_DOUBLE_EQ(h.decisionFrom, h.at + 2);
    }
  }
  EXPECT_GT(how["appeal"], 0);
  EXPECT_GT(how["lbwAppeal"], 0);
  EXPECT_GT(how["idle"], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HandedOver,
                         testing::Values(std::make_tuple("fast", 21ull), std::make_tuple("medium", 22ull),
                                         std::make_tuple("spin", 23ull)));

}  // namespace
}  // namespace crease
