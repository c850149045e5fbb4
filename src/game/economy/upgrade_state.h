#pragma once
// The upgrade state of the three attributes as the global game state and the encrypted
// store hold it, for the upgrade screen, the timer service and the wheel's upgrade prizes.
#include <array>
#include <string>

namespace crease::upgrades {

// Running marker (integer 1 while an upgrade is under way) and end-time key, by index 0–2.
inline const std::array<std::string, 3> kUpgradePrefs = {
    "PowerUpgradeTimer", "ControlUpgradeTimer", "AgilityUpgradeTimer"};
inline const std::array<std::string, 3> kUBPrefs = {"ubPowerUpgrade", "ubControlUpgrade",
                                                    "ubAgilityUpgrade"};
inline const std::array<std::string, 3> kNames = {"Power", "Control", "Agility"};

// The global fields of attribute index 0–2 (power, control, agility).
int& Bought(int index);
int& Earned(int index);
int& Total(int index);
int& Grade(int index);
bool& TimerStarted(int index);

bool IsRunning(int index);  // its running marker exists
// A finished upgrade: 10 bought points (nothing at the top grade), stored with the totals.
void BuySubGrade(int index);
// A wheel prize: 10 earned points while the grade is below 10 and the total at most 1290;
// false (nothing granted) otherwise.
bool GrantEarnedPoints(int index);

}  // namespace crease::upgrades
