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

// The computer bats to the match situation: a platform through the middle overs, a surge at
// the death, caution with the tail in or a new partnership, more from a better batsman, and
// in a chase what the required rate asks. The draws follow the chance; a free hit is lofted.
TEST(ComputerBatsman, LoftsToTheMatchSituationAndAlwaysOnAFreeHit) {
  auto situation = [](int oversLeft, int wickets, int rating) {
    ComputerBattingSituation s = At("right", 0, 14);
    s.oversInInnings = 20;
    s.oversLeft = oversLeft;
    s.wicketsLost = wickets;
    s.batsmanRating = rating;
    return s;
  };
  const float powerplay = LoftChance(situation(18, 0, 50));
  const float middle = LoftChance(situation(10, 2, 50));
  const float death = LoftChance(situation(3, 4, 50));
  EXPECT_GT(death, 2 * middle);
  EXPECT_GT(death, powerplay);
  EXPECT_LT(LoftChance(situation(10, 7, 50)), middle);  // the tail in, overs to go
  EXPECT_GT(LoftChance(situation(10, 2, 90)), LoftChance(situation(10, 2, 20)));
  ComputerBattingSituation settling = situation(10, 3, 50);
  settling.newPartnership = true;
  EXPECT_LT(LoftChance(settling), LoftChance(situation(10, 3, 50)));
  ComputerBattingSituation easyChase = situation(5, 3, 50), hardChase = easyChase;
  easyChase.chasing = hardChase.chasing = true;
  easyChase.reqRunRate = 5;
  hardChase.reqRunRate = 13;
  EXPECT_GT(LoftChance(hardChase), 2 * LoftChance(easyChase));
  // A first innings has no required rate: the chase's figure is not read.
  ComputerBattingSituation first = situation(5, 3, 50);
  first.reqRunRate = 13;
  EXPECT_FLOAT_EQ(LoftChance(first), LoftChance(situation(5, 3, 50)));

  auto rate = [](ComputerBattingSituation s) {
    int lofts = 0;
    for (int i = 0; i < 10000; ++i) {
      engine::Random random(static_cast<uint64_t>(i));
      lofts += ComputerLofts(s, random);
    }
    return lofts / 10000.0;
  };
  ComputerBattingSituation s = situation(3, 4, 50);
  s.difficulty = "none";
  EXPECT_NEAR(rate(s), death, 0.015);
  s.lineFreeHit = true;
  EXPECT_EQ(rate(s), 1.0);
  // A crowded ring on "hard": 2 in 8 extra draws loft.
  ComputerBattingSituation crowded = situation(10, 2, 50);
  crowded.difficulty = "hard";
  crowded.fieldersInsideRing = 7;
  EXPECT_NEAR(rate(crowded), middle + (1 - middle) * 0.25, 0.02);
}

}  // namespace
}  // namespace crease
