/*
 * Maps an attribute index to the matching global fields and adds the points that upgrades and
 * wheel prizes bring. Both grants raise a counter in memory first and then call SetPowerUpDetails,
 * which must come second to store the new value.
 */
#include "game/economy/upgrade_state.h"

#include "game/core/controller.h"
#include "game/economy/upgrade_rules.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease::upgrades {

using C = CONTROLLER;

// Returns a reference, so callers write the global itself. An index other than 0 or 1 selects
// agility, here and in the accessors below.
int& Bought(int i) {
  return i == 0 ? C::boughtPowerSubGrade : i == 1 ? C::boughtControlSubGrade : C::boughtAgilitySubGrade;
}
int& Earned(int i) {
  return i == 0 ? C::earnedPowerSubGrade : i == 1 ? C::earnedControlSubGrade : C::earnedAgilitySubGrade;
}
int& Total(int i) {
  return i == 0 ? C::totalPowerSubGrade : i == 1 ? C::totalControlSubGrade : C::totalAgilitySubGrade;
}
int& Grade(int i) { return i == 0 ? C::powerGrade : i == 1 ? C::controlGrade : C::agilityGrade; }
bool& TimerStarted(int i) {
  return i == 0 ? C::powerUpgradeTimerStarted
                : i == 1 ? C::controlUpgradeTimerStarted : C::agilityUpgradeTimerStarted;
}

bool IsRunning(int index) { return ProgressStores::Secure().HasKey(kUpgradePrefs[index]); }

void BuySubGrade(int index) {
  if (Grade(index) >= kTopGrade) return;
  Bought(index) += kSubGradeStep;
  SavePlayerPrefs::SetPowerUpDetails();
}

bool GrantEarnedPoints(int index) {
  // A total of 1290 still qualifies, and its 10 points reach 1300, where grade 10 begins.
  if (Grade(index) >= kTopGrade || Total(index) > kWheelUpgradeCeiling) return false;
  Earned(index) += kSubGradeStep;
  SavePlayerPrefs::SetPowerUpDetails();
  return true;
}

}  // namespace crease::upgrades
