// Grades from sub-grade points, progress within a grade and the finish-now price.
#include <gtest/gtest.h>

#include "game/economy/upgrade_rules.h"

using namespace crease;

// Grades 0 to 5 take 50 points each and grades 6 to 9 take 250, so the bands meet at 300 and end
// at 1300. For example 549 is 249 past 300, which is grade 6 with 249 of 250. At the top the band
// is 0, so a caller must not divide by it.
TEST(UpgradeRules, GradeAndProgressFollowTheTwoBands) {
  struct Case {
    int total, grade, progress, band;
  } cases[] = {{0, 0, 0, 50},      {49, 0, 49, 50},    {50, 1, 0, 50},     {299, 5, 49, 50},
               {300, 6, 0, 250},   {549, 6, 249, 250}, {550, 7, 0, 250},   {1050, 9, 0, 250},
               {1299, 9, 249, 250}, {1300, 10, 0, 0},  {5000, 10, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GradeForTotal(c.total), c.grade) << c.total;
    GradeProgress p = ProgressInGrade(c.total);
    EXPECT_EQ(p.progress, c.progress) << c.total;
    EXPECT_EQ(p.band, c.band) << c.total;
  }
}

TEST(UpgradeRules, PriceTablesAreKeyedByGrade) {
  auto price = PaymentDetails::StoreUpgradeAmount();
  auto timer = PaymentDetails::StoreUpgradeTimer();
  auto finish = PaymentDetails::StoreUpgradeFinishCoins();
  EXPECT_EQ(price.size(), 11u);
  EXPECT_EQ(price["5"], 10000);
  EXPECT_EQ(price["6"], 4000);  // cheaper: one of 25 steps instead of 5
  EXPECT_EQ(timer["0"], 300);
  EXPECT_EQ(timer["9"], 360000);
  EXPECT_EQ(finish["2"], 40);
  EXPECT_EQ(price["10"], price["9"]);
}

// A step is a twentieth of the grade's full time and part steps are dropped: 240 of 300 s is 16
// steps of 5 coins, 80, while 14.9 s is less than one step and free. Negative time costs nothing.
TEST(UpgradeRules, FinishNowFallsInFivePercentSteps) {
  struct Case {
    double remaining;
    int grade, coins;
  } cases[] = {{240, 0, 80},  {300, 0, 100}, {14.9, 0, 0}, {15, 0, 5},  {1800, 2, 400},
               {170, 2, 0},   {180, 2, 40},  {0, 4, 0},    {-30, 1, 0}, {360000, 10, 200000}};
  for (const Case& c : cases)
    EXPECT_EQ(FinishNowCoins(c.remaining, c.grade), c.coins) << c.remaining << " s, grade " << c.grade;
}
