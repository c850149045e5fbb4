#pragma once
// The arithmetic of the three upgradable attributes (power, control, agility): grades from
// sub-grade points, progress within a grade, and the price, duration and finish-now tables.
#include <array>
#include <map>
#include <string>

namespace crease {

// Attribute numbers used by the upgrade screen and the price tables (the timers and the
// screen's controls count them from 1: index + 1).
enum class Attribute { Power = 0, Control = 1, Agility = 2 };
inline constexpr int kAttributeCount = 3;
inline constexpr int kTopGrade = 10;
// Points a finished upgrade or a wheel prize adds.
inline constexpr int kSubGradeStep = 10;
// The wheel grants no more points beyond this total.
inline constexpr int kWheelUpgradeCeiling = 1290;

// grade = total / 50 up to 300 points, then 6 + (total − 300) / 250 (capped at 10).
int GradeForTotal(int total);

// Progress within the current grade and the size of its band (50 for grades 0–5, 250 for
// 6–9; 0 and 0 at the top grade).
struct GradeProgress {
  int progress = 0;
  int band = 0;
};
GradeProgress ProgressInGrade(int total);

// The price tables, keyed by the grade in decimal ("0" … "10"), rebuilt on every lookup.
struct PaymentDetails {
  static std::map<std::string, int> StoreUpgradeAmount();
  static std::map<std::string, int> StoreUpgradeTimer();
  static std::map<std::string, int> StoreUpgradeFinishCoins();
};

// XP needed to complete each grade 0–9.
inline constexpr std::array<int, 10> kGradeXPMilestones = {
    50000, 100000, 200000, 350000, 550000, 800000, 1100000, 1450000, 1850000, 2300000};

// Finish-now price: the remaining share of the duration in whole 5 % steps times the coins
// per step of the grade.
int FinishNowCoins(double remaining_seconds, int grade);

// The ticket packs sold for coins.
inline constexpr std::array<int, 4> kTicketPackCoinsPrice = {250, 1200, 4500, 12500};
inline constexpr std::array<int, 4> kTicketPackTickets = {10, 75, 270, 1000};

}  // namespace crease
