// The prize draw of the spin wheel and the prize file it reads.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/economy/prize_table.h"

using namespace crease;

namespace {
// Clears all shares first, so prizes beyond the list have none. The list fills the slots from 0
// upward and must not be longer than the array.
SpinWheel_Probability WithPercents(std::initializer_list<float> percents) {
  SpinWheel_Probability p;
  p.jsonItemPercent.fill(0);
  int i = 0;
  for (float v : percents) p.jsonItemPercent[i++] = v;
  return p;
}
}  // namespace

TEST(PrizeDraw, EachIntervalGivesItsPrizeAndGapsKeepThePrevious) {
  auto p = WithPercents({10, 20, 30, 40});  // sums 10, 30, 60, 100
  // An interval includes its upper sum, and the next one starts 0.01 above it. So 10 still gives
  // prize 0, 10.01 gives prize 1, and 10.005 lies in the gap between them and changes nothing.
  struct Case {
    float r;
    int before, after;
  } cases[] = {{0, 7, 0},        {5, 7, 0},     {10, 7, 0},     {10.005f, 7, 7}, {10.01f, 7, 1},
               {30, 7, 1},       {30.02f, 7, 2}, {60.5f, 7, 3},  {100, 7, 3},     {100.005f, 7, 7}};
  for (const Case& c : cases) {
    // The prize number is static and outlives each draw. Presetting 7, which has no share here,
    // makes an untouched value easy to tell from a drawn one.
    SpinWheel_Probability::prizeItemNumber = c.before;
    p.CalculateProbality(c.r);
    EXPECT_EQ(SpinWheel_Probability::prizeItemNumber, c.after) << c.r;
  }
}

TEST(PrizeDraw, AllZeroPercentsNeverChangeThePrize) {
  auto p = WithPercents({});
  engine::Random random(11);
  SpinWheel_Probability::prizeItemNumber = 4;
  int changed = 0;
  for (int i = 0; i < 2000; ++i) {
    p.RetriveItemValue(random);
    changed += SpinWheel_Probability::prizeItemNumber != 4;
  }
  // Only r exactly 0 falls in prize 0's interval [0, 0]; a float draw essentially never does.
  EXPECT_EQ(changed, 0);
}

TEST(PrizeDraw, SharesBeyondTheTwelveSlotsWinNothingNew) {
  SpinWheel_Probability p;
  p.jsonItemPercent.fill(0);
  p.jsonItemPercent[12] = 100;  // a thirteenth prize that the wheel does not have
  SpinWheel_Probability::prizeItemNumber = 9;
  // The capture has to exist before the draw to collect its message.
  engine::log::Capture log;
  p.CalculateProbality(50);
  EXPECT_EQ(SpinWheel_Probability::prizeItemNumber, 9);
  EXPECT_TRUE(log.Contains("not on the wheel"));
}

TEST(PrizeDraw, DrawsFollowTheShippedPercentages) {
  SpinWheel_Probability p;
  ASSERT_TRUE(p.LoadShippedPrizeFile());
  // Thirteen entries are summed, one more than the wheel has slots, so a share in the extra entry
  // counts towards the 100 as well.
  EXPECT_NEAR(p.SumItemProbability(13), 100.0f, 0.001f);
  engine::Random random(3);
  int hits[12] = {};
  // With 60000 draws the standard error of a share is at most about 0.2 percentage points, so the
  // tolerance of 0.6 is roughly three times that. The fixed seed makes the outcome repeatable.
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) hits[p.RetriveItemValue(random)]++;
  for (int i = 0; i < 12; ++i)
    EXPECT_NEAR(100.0 * hits[i] / draws, p.jsonItemPercent[i], 0.6) << "prize " << i;
}

// Elements are applied in order until the first bad one. In the second row "50" is stored, "lots"
// stops the reading, and the valid "4" after it is never used, so prize 2 keeps its 3. Text that
// is not valid JSON changes nothing, even if its first element looks complete.
TEST(PrizeFile, IsReadAsFarAsItGoes) {
  struct Case {
    const char* text;
    int applied;
    float first, third;  // percentages of prizes 0 and 2 afterwards (start 1, 2, 3)
    const char* logged;
  } cases[] = {
      {R"({"data":[{"Item_Precentage":"50"},{"Item_Precentage":"25.5"},{"Item_Precentage":"4"}]})",
       3, 50, 4, ""},
      {R"({"data":[{"Item_Precentage":"50"},{"Item_Precentage":"lots"},{"Item_Precentage":"4"}]})",
       1, 50, 3, "element 1"},
      {R"({"data":[{"Item_Precentage":7}]})", 1, 7, 3, ""},
      {R"({"data":[{"Item_Precentage":"-4"}]})", 0, 1, 3, "element 0"},
      {R"({"data":[{"Other":"4"}]})", 0, 1, 3, "element 0"},
      {R"({"data":"none"})", 0, 1, 3, "no \"data\""},
      {R"({"data":[{"Item_Precentage":"50"})", 0, 1, 3, "not valid JSON"},
      {"", 0, 1, 3, "not valid JSON"},
  };
  for (const Case& c : cases) {
    SpinWheel_Probability p;
    p.jsonItemPercent[0] = 1;
    p.jsonItemPercent[1] = 2;
    p.jsonItemPercent[2] = 3;
    engine::log::Capture log;
    EXPECT_EQ(p.ApplyPrizeFile(c.text), c.applied) << c.text;
    EXPECT_EQ(p.jsonItemPercent[0], c.first) << c.text;
    EXPECT_EQ(p.jsonItemPercent[2], c.third) << c.text;
    // An empty expectation skips the log check. It does not demand that the log be empty.
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
  }
}
