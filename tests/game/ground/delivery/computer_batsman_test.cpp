#include "game/ground/delivery/computer_batsman.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

ComputerBattingSituation At(const char* hand, float x, float L) {
  ComputerBattingSituation s;
  s.batsmanHand = hand;
  s.creaseX = x;
  s.spotLength = L;
  s.bowlerType = "medium";
  s.difficulty = "medium";
  return s;
}

// The flags seen over many draws, for the rows whose draws decide.
struct Seen {
  int n = 0, off = 0, leg = 0, up = 0, down = 0, none = 0;
};
Seen Sample(const ComputerBattingSituation& s, int n = 4000) {
  Seen seen;
  for (int i = 0; i < n; ++i) {
    engine::Random random(static_cast<uint64_t>(i) * 7919);
    DirectionFlags f = ComputerDirection(s, random);
    ++seen.n;
    seen.off += f.off, seen.leg += f.leg, seen.up += f.up, seen.down += f.down;
    seen.none += !f.off && !f.leg && !f.up && !f.down;
  }
  return seen;
}

TEST(ComputerBatsman, FixedRowsOfTheDirection) {
  struct Case {
    const char* hand;
    float x, L;
    DirectionFlags flags;
  };
  const Case cases[] = {
      {"right", -0.5f, 14, {.down = true, .off = true}},
      {"right", -0.5f, 13, {.off = true}},
      {"right", -0.2f, 14, {.down = true}},  // leg needs x >= -0.12
      {"right", -0.12f, 14, {.down = true, .leg = true}},
      {"right", 0.1f, 14, {.leg = true}},
      {"left", 0.5f, 14, {.down = true, .off = true}},
      {"left", 0.2f, 14, {.down = true}},
      {"left", 0.1f, 14, {.down = true, .leg = true}},
      {"left", 0.05f, 12, {.leg = true}},  // down dropped on a short ball
      {"left", -0.15f, 14, {.leg = true}},
      {"other", 0.0f, 14, {}},
  };
  for (const Case& c : cases) {
    engine::Random random(3);
    EXPECT_EQ(ComputerDirection(At(c.hand, c.x, c.L), random), c.flags)
        << c.hand << " x=" << c.x << " L=" << c.L;
  }
}

TEST(ComputerBatsman, DrawnRowsHappenAtTheirRates) {
  // Off-side short ball: leg only 40 %.
  Seen a = Sample(At("right", -0.5f, 12));
  EXPECT_NEAR(a.leg / double(a.n), 0.40, 0.03);
  EXPECT_EQ(a.leg + a.off, a.n);
  // Straight short ball: leg only 19 %.
  Seen b = Sample(At("right", -0.2f, 12));
  EXPECT_NEAR(b.leg / double(b.n), 0.19, 0.03);
  // Full on the stumps: defence 5 %, on-drive 45 %.
  Seen c = Sample(At("right", 0.0f, 16.5f));
  EXPECT_NEAR(c.none / double(c.n), 0.05, 0.015);
  EXPECT_NEAR(c.down / double(c.n), 0.45, 0.03);
  // Well outside leg: a fast bowler is always glanced fine, a medium one 8 % of the time.
  ComputerBattingSituation fast = At("right", 0.35f, 14);
  fast.bowlerType = "fast";
  EXPECT_EQ(Sample(fast).up, 4000);
  Seen m = Sample(At("right", 0.35f, 14));
  EXPECT_NEAR(m.up / double(m.n), 0.08, 0.02);
}

TEST(ComputerBatsman, LoftRatesByRequiredRateAndAlwaysOnAFreeHit) {
  auto rate = [](float reqRate, bool freeHit, const char* difficulty, int ring) {
    int lofts = 0;
    for (int i = 0; i < 10000; ++i) {
      engine::Random random(static_cast<uint64_t>(i));
      ComputerBattingSituation s = At("right", 0, 14);
      s.reqRunRate = reqRate;
      s.lineFreeHit = freeHit;
      s.difficulty = difficulty;
      s.fieldersInsideRing = ring;
      lofts += ComputerLofts(s, random);
    }
    return lofts / 10000.0;
  };
  EXPECT_NEAR(rate(5.9f, false, "none", 0), 0.2, 0.015);
  EXPECT_NEAR(rate(6.0f, false, "none", 0), 0.5, 0.015);
  EXPECT_EQ(rate(0, true, "easy", 0), 1.0);
  // A crowded ring on "hard": 2 in 8 extra draws loft.
  EXPECT_NEAR(rate(0, false, "hard", 7), 0.2 + 0.8 * 0.25, 0.02);
  EXPECT_NEAR(rate(0, false, "hard", 6), 0.2, 0.015);
}

}  // namespace
}  // namespace crease
