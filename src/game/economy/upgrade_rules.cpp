/*
 * Converts sub-grade totals into grades and progress, and derives upgrade prices, durations and
 * finish-now costs from one table. The row number in kRows is the grade, so its order and its
 * eleven entries must match grades 0 to kTopGrade.
 */
#include "game/economy/upgrade_rules.h"

#include <algorithm>
#include <string>

#include "game/persistence/save_player_prefs.h"

namespace crease {

namespace {
struct Row {
  int price, seconds, finish_coins;
};
constexpr std::array<Row, 11> kRows = {{{50, 300, 5},
                                        {100, 900, 10},
                                        {400, 3600, 40},
                                        {2000, 7200, 200},
                                        {5000, 36000, 500},
                                        {10000, 72000, 1000},
                                        {4000, 144000, 400},
                                        {20000, 216000, 2000},
                                        {40000, 288000, 4000},
                                        {100000, 360000, 10000},
                                        {100000, 360000, 10000}}};

// The member pointer picks the column, so one loop serves all three tables.
template <class Field>
std::map<std::string, int> Table(Field field) {
  std::map<std::string, int> table;
  for (size_t grade = 0; grade < kRows.size(); ++grade)
    table[std::to_string(grade)] = kRows[grade].*field;
  return table;
}
}  // namespace

int GradeForTotal(int total) { return GradeForSubGrades(std::max(total, 0)); }

GradeProgress ProgressInGrade(int total) {
  int grade = GradeForTotal(total);
  if (grade >= kTopGrade) return {0, 0};
  if (grade <= 5) return {total - 50 * grade, 50};
  // Grade 6 begins at 300, where 300 - 1500 + 1200 gives 0. A total of 400 is still grade 6 and
  // gives 100 of 250.
  return {total - 250 * grade + 1200, 250};
}

std::map<std::string, int> PaymentDetails::StoreUpgradeAmount() { return Table(&Row::price); }
std::map<std::string, int> PaymentDetails::StoreUpgradeTimer() { return Table(&Row::seconds); }
std::map<std::string, int> PaymentDetails::StoreUpgradeFinishCoins() {
  return Table(&Row::finish_coins);
}

int FinishNowCoins(double remaining_seconds, int grade) {
  grade = std::clamp(grade, 0, kTopGrade);
  // The ratio goes through single precision, as the price label always showed it.
  float ratio = static_cast<float>(remaining_seconds / kRows[grade].seconds);
  // Written as a negation so that NaN ends here too, along with zero and negative remainders.
  if (!(ratio > 0)) return 0;
  // The cast drops a started step: 468 of 900 seconds at grade 1 is 0.52, so 10 steps at 10 coins
  // cost 100.
  int steps = static_cast<int>(ratio / 0.05f);
  return steps * kRows[grade].finish_coins;
}

}  // namespace crease
