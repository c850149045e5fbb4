#pragma once
// The save operations of the player's progress: every balance, tally, grade and setting the
// game keeps is written back through these, so that balances never go below 0 and the
// since-last-sync tallies stay in step with them. All write the encrypted store.
#include <array>
#include <functional>
#include <string>

namespace crease {

class SavePlayerPrefs {
 public:
  // XP needed for each milestone reward, in order.
  static constexpr std::array<int, 18> xpAmount = {
      1000,   2000,   5000,   7500,   10000,  12500,  25000,  50000,  75000,
      100000, 125000, 150000, 175000, 200000, 250000, 500000, 750000, 1000000};

  // Writes Coins to "userCoins".
  static void SaveUserCoins();
  // Adds signed amounts to the stored balance (clamped at 0) and the spent and earned tallies
  // and writes all three. A purchase passes (-price, price, 0).
  static void SaveUserCoins(int coinAmount, int spentCoins, int earnedCoins);
  static void SaveUserTickets();
  static void SaveUserTickets(int TicketAmount, int spentTickets, int earnedTickets);
  // Writes XPs and earnedXPs.
  static void SaveUserXP();
  // Adds to the stored XP and earned XP, writes both, then SetXPMilestoneIndex.
  static void SaveUserXPs(int XPAmount, int earnedXP);
  static void SaveUserArcadeXP();
  static void SaveUserArcadeXPs(int XPAmount, int earnedXP);
  // FreeSpin += amount (never below 0), written to "userSpins".
  static void SaveSpins(int amount);
  // Writes sixMeterCount to "ArcadeSixes".
  static void SetSixesCount();
  // Reads "ArcadeSixes" into sixMeterCount (a load, whatever the name says).
  static void SaveSixCount();
  // Read the weekly XP keys into the globals (loads as well).
  static void SaveWeeklyXps();
  static void SaveWeeklyArcadeXps();
  // Totals = earned + bought, grades from the totals; writes the nine upgrade keys.
  static void SetPowerUpDetails();
  // Each bought sub-grade becomes its total (after the server supplied the totals).
  static void InitialPowerUpDetails();
  static void SetSettingsList();
  // Writes the team list to the key of the current mode; nothing for a league edition that
  // has no key.
  static void SetTeamList();
  static void SetTournamentStage(const std::string& str);
  static void SetTournamentStatus(const std::string& str);
  // "XPMilestoneIndex" is the next XP milestone whose reward is to be claimed; a claim moves
  // it on by one. This creates it at 0 once XP passes the first milestone and never moves a
  // stored index, so every milestone passed stays claimable until it is claimed.
  static void SetXPMilestoneIndex();
  static void SetArcadeXPMilestoneIndex();
  // Zeroes the since-last-sync tallies (after a sync and on sign-out).
  static void ResetAllDetails();
  // Signing out: balances, sixes and sub-grade totals go to 0 and are stored; settings and
  // the sixes count are written again. When the main menu is loaded, refresh_sixes_meter is
  // called with the stored count (see SixesMeterView).
  static void OnSignOut(bool main_menu_loaded = false,
                        const std::function<void(int)>& refresh_sixes_meter = {});

  // The next milestone to reach with an XP total (the last one once every milestone is
  // passed), or -1 when no milestone is passed.
  static int MilestoneIndexFor(int xp);
};

// Upgrade grade of a sub-grade total: total / 50 up to 300, then one grade per 250; 0 to 10.
int GradeForSubGrades(int total);

// What the main menu's sixes meter shows for a count: a full meter (30) shows the claim button.
struct SixesMeterView {
  float fill = 0;
  std::string label;
  bool show_claim = false;
};
SixesMeterView SixesMeterFor(int count);

}  // namespace crease
