/*
 * Changes balances, tallies, grades and texts in CONTROLLER and writes them to the encrypted
 * store. A change of coins, tickets or XP opens a BalanceGroup, re-reads the stored values, adds
 * to them and writes them back, and the group commits when the method ends. XP changes also create
 * a milestone index when one is due. The save methods return nothing, so a failed write shows up
 * in the log.
 */
#include "game/persistence/save_player_prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/core/team_xml.h"
#include "game/core/xml_reader.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/progress_texts.h"

namespace crease {
namespace {

using C = CONTROLLER;

// Signed sums in 64 bits, brought back into the field's range.
int Add(int a, int b) {
  // Widening first avoids signed overflow: 2147483600 + 100 is held at 2147483647.
  int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

// A balance stops at 0: 5 with an amount of -8 gives 0, not -3.
int AddBalance(int balance, int amount) { return std::max(0, Add(balance, amount)); }

// Copies a stored value into the field when the key is present.
void Reread(const std::string& key, int& field) {
  // Starting from the stored value keeps a change that was never stored out of the next sum.
  if (auto v = SecureInt(key)) field = *v;
}

// Joins the three keys of one upgrade with references to its globals, so a write through an entry
// changes CONTROLLER itself. The total has no key because it is derived from earned and bought.
struct Upgrade {
  const char* grade_key;
  const char* earned_key;
  const char* bought_key;
  int& grade;
  int& earned;
  int& bought;
  int& total;
};

std::array<Upgrade, 3> Upgrades() {
  return {{{"powerGrade", "powerESG", "powerBSG", C::powerGrade, C::earnedPowerSubGrade,
            C::boughtPowerSubGrade, C::totalPowerSubGrade},
           {"controlGrade", "controlESG", "controlBSG", C::controlGrade, C::earnedControlSubGrade,
            C::boughtControlSubGrade, C::totalControlSubGrade},
           {"agilityGrade", "agilityESG", "agilityBSG", C::agilityGrade, C::earnedAgilitySubGrade,
            C::boughtAgilitySubGrade, C::totalAgilitySubGrade}}};
}

// A balance and its tallies are stored together or not at all: a torn write would leave the
// since-last-sync tallies out of step with the balance.
class BalanceGroup {
 public:
  BalanceGroup() : group_(ProgressStores::Secure()) {}
  // The commit runs at scope exit, so the group has to be declared before the first read or write
  // it should cover.
  ~BalanceGroup() {
    if (!group_.Commit()) engine::log::Error("Could not store preference value: a balance");
  }

 private:
  engine::KeyValueStore::Transaction group_;
};

// The stored milestone index is the next milestone whose reward is to be claimed, and only a
// claim moves it on. So the recompute after an XP save creates it, at the first milestone,
// once XP has passed that, and otherwise leaves it: moving it to the milestone after the
// highest one passed would skip every reward below, which could then never be claimed, and
// moving it back would let a reward be claimed twice.
void WriteMilestone(int xp, const char* key) {
  if (ProgressStores::Secure().HasKey(key)) return;
  if (SavePlayerPrefs::MilestoneIndexFor(xp) >= 0) SetSecureInt(key, 0);
}

}  // namespace

int GradeForSubGrades(int total) {
  // Up to 300 a grade takes 50, after that 250: 120 gives 2, 300 gives 6, 549 still 6, 550 gives 7
  // and 1300 gives 10. The clamp holds larger and negative totals within 0 to 10.
  int grade = total <= 300 ? total / 50 : (total - 300) / 250 + 6;
  return std::clamp(grade, 0, 10);
}

SixesMeterView SixesMeterFor(int count) {
  SixesMeterView view;
  // Dividing by 30.0f keeps the fraction: 12 gives 0.4. At 45 the fill stops at 1 while the label
  // reads 45/30.
  view.fill = std::clamp(count / 30.0f, 0.0f, 1.0f);
  view.label = std::to_string(count) + "/30";
  view.show_claim = count >= 30;
  return view;
}

int SavePlayerPrefs::MilestoneIndexFor(int xp) {
  const int last = static_cast<int>(xpAmount.size()) - 1;
  // Searches down for the highest amount passed and returns the index after it, or the last index
  // itself. If the amounts were 100, 200 and 300, XP of 150 would give 1, 350 would give 2, and
  // exactly 100 would give -1, as the test is strict. The amounts must rise for this to work.
  for (int i = last; i >= 0; --i)
    if (xp > xpAmount[i]) return i == last ? i : i + 1;
  return -1;
}

void SavePlayerPrefs::SaveUserCoins() { SetSecureInt(C::CoinsKey, C::Coins); }

// The balance change and the two tallies are separate inputs that the caller must keep in step:
// spending 30 of 100 is (-30, 30, 0), which leaves 70 and adds 30 to the spent tally.
void SavePlayerPrefs::SaveUserCoins(int coinAmount, int spentCoins, int earnedCoins) {
  BalanceGroup group;
  Reread(C::CoinsKey, C::Coins);
  Reread("userSpendCoins", C::spendCoins);
  Reread("userEarnedCoins", C::earnedCoins);
  C::Coins = AddBalance(C::Coins, coinAmount);
  C::spendCoins = Add(C::spendCoins, spentCoins);
  C::earnedCoins = Add(C::earnedCoins, earnedCoins);
  SetSecureInt(C::CoinsKey, C::Coins);
  SetSecureInt("userSpendCoins", C::spendCoins);
  SetSecureInt("userEarnedCoins", C::earnedCoins);
}

void SavePlayerPrefs::SaveUserTickets() { SetSecureInt(C::TicketsKey, C::tickets); }

void SavePlayerPrefs::SaveUserTickets(int TicketAmount, int spentTickets, int earnedTickets) {
  BalanceGroup group;
  Reread(C::TicketsKey, C::tickets);
  Reread("userSpendTickets", C::spendTickets);
  Reread("userEarnedTickets", C::earnedTickets);
  C::tickets = AddBalance(C::tickets, TicketAmount);
  C::spendTickets = Add(C::spendTickets, spentTickets);
  C::earnedTickets = Add(C::earnedTickets, earnedTickets);
  SetSecureInt(C::TicketsKey, C::tickets);
  SetSecureInt("userSpendTickets", C::spendTickets);
  SetSecureInt("userEarnedTickets", C::earnedTickets);
}

void SavePlayerPrefs::SaveUserXP() {
  BalanceGroup group;
  SetSecureInt(C::XPKey, C::XPs);
  SetSecureInt("userEarnedXP", C::earnedXPs);
}

void SavePlayerPrefs::SaveUserXPs(int XPAmount, int earnedXP) {
  BalanceGroup group;
  Reread(C::XPKey, C::XPs);
  Reread("userEarnedXP", C::earnedXPs);
  C::XPs = AddBalance(C::XPs, XPAmount);
  C::earnedXPs = Add(C::earnedXPs, earnedXP);
  SaveUserXP();
  // Comes after the sum because it tests the new C::XPs, and inside the group so that a new index
  // is stored with the balance.
  SetXPMilestoneIndex();
}

void SavePlayerPrefs::SaveUserArcadeXP() {
  BalanceGroup group;
  SetSecureInt(C::ArcadeXPKey, C::ArcadeXPs);
  SetSecureInt("userEarnedArcadeXP", C::earnedArcade);
}

void SavePlayerPrefs::SaveUserArcadeXPs(int XPAmount, int earnedXP) {
  BalanceGroup group;
  Reread(C::ArcadeXPKey, C::ArcadeXPs);
  Reread("userEarnedArcadeXP", C::earnedArcade);
  C::ArcadeXPs = AddBalance(C::ArcadeXPs, XPAmount);
  C::earnedArcade = Add(C::earnedArcade, earnedXP);
  SaveUserArcadeXP();
  SetArcadeXPMilestoneIndex();
}

void SavePlayerPrefs::SaveSpins(int amount) {
  // Adds to the count in memory with no re-read, so the stored spins must have been loaded before.
  C::FreeSpin = AddBalance(C::FreeSpin, amount);
  SetSecureInt("userSpins", C::FreeSpin);
}

void SavePlayerPrefs::SetSixesCount() { SetSecureInt("ArcadeSixes", C::sixMeterCount); }

// Goes from store to memory; SetSixesCount is the opposite direction.
void SavePlayerPrefs::SaveSixCount() { Reread("ArcadeSixes", C::sixMeterCount); }

void SavePlayerPrefs::SaveWeeklyXps() {
  // Also a load into memory, but an absent or out-of-range value becomes 0 here, where Reread
  // would keep the old one.
  C::weekly_Xps = SecureInt("weeklyXP").value_or(0);
  C::weekly_EarnedXps = SecureInt("weeklyEXP").value_or(0);
}

void SavePlayerPrefs::SaveWeeklyArcadeXps() {
  C::weekly_ArcadeXps = SecureInt("weeklyArcadeXP").value_or(0);
  C::weekly_EarnedArcadeXps = SecureInt("weeklyEarnedArcadeXP").value_or(0);
}

void SavePlayerPrefs::SetPowerUpDetails() {
  for (Upgrade& u : Upgrades()) {
    // Total and grade are derived here, so this runs after a change to earned or bought: 120 and
    // 200 give 320 and grade 6.
    u.total = Add(u.earned, u.bought);
    u.grade = GradeForSubGrades(u.total);
    SetSecureInt(u.grade_key, u.grade);
    SetSecureInt(u.earned_key, u.earned);
    SetSecureInt(u.bought_key, u.bought);
  }
}

void SavePlayerPrefs::InitialPowerUpDetails() {
  // Changes memory only. OnSignOut zeroes the totals before calling it, which is what makes bought
  // 0 there.
  for (Upgrade& u : Upgrades()) u.bought = u.total;
}

void SavePlayerPrefs::SetSettingsList() {
  WriteText(ProgressStores::Secure(), "Settings", SettingsText());
}

void SavePlayerPrefs::SetTeamList() {
  auto key = XMLReader::SquadCopyKey(C::PlayModeSelected, C::tournamentType);
  // The mode and edition choose the key, so both must be set before this call.
  if (!key) {
    engine::log::Info("team list not stored: mode " + std::to_string(C::PlayModeSelected) +
                      " with edition '" + C::tournamentType + "' keeps no team list");
    return;
  }
  WriteText(ProgressStores::Secure(), *key, WriteSquadCopy(C::TeamList));
}

void SavePlayerPrefs::SetTournamentStage(const std::string& str) {
  WriteText(ProgressStores::Secure(), "tour", str);
}

void SavePlayerPrefs::SetTournamentStatus(const std::string& str) {
  WriteText(ProgressStores::Secure(), "tstatus", str);
}

void SavePlayerPrefs::SetXPMilestoneIndex() { WriteMilestone(C::XPs, "XPMilestoneIndex"); }

void SavePlayerPrefs::SetArcadeXPMilestoneIndex() {
  WriteMilestone(C::ArcadeXPs, "ArcadeXPMilestoneIndex");
}

void SavePlayerPrefs::ResetAllDetails() {
  BalanceGroup group;
  // The tallies go to 0 while the balances stay, so OnSignOut has to zero those itself.
  C::earnedCoins = C::spendCoins = C::earnedTickets = C::spendTickets = 0;
  C::earnedXPs = C::earnedArcade = 0;
  for (const char* key : {"userSpendTickets", "userEarnedTickets", "userSpendCoins",
                          "userEarnedCoins", "userEarnedXP"})
    SetSecureInt(key, 0);
  engine::log::Info("DATA CLEARED coins: " + std::to_string(C::Coins) +
                    " tickets: " + std::to_string(C::tickets));
}

void SavePlayerPrefs::OnSignOut(bool main_menu_loaded,
                                const std::function<void(int)>& refresh_sixes_meter) {
  // Opened before the helpers below, which write to the same store, so that the zeroed balances
  // and what follows belong to one group.
  BalanceGroup group;
  C::Coins = C::tickets = C::XPs = C::sixMeterCount = 0;
  C::totalPowerSubGrade = C::totalControlSubGrade = C::totalAgilitySubGrade = 0;
  InitialPowerUpDetails();
  SetSecureInt(C::CoinsKey, 0);
  SetSecureInt(C::TicketsKey, 0);
  SetSecureInt(C::XPKey, 0);
  ResetAllDetails();
  // Stores the current settings again; signing out does not reset them.
  SetSettingsList();
  SetSixesCount();
  if (main_menu_loaded) {
    if (!ProgressStores::Secure().HasKey("ArcadeSixes")) SetSecureInt("ArcadeSixes", 0);
    if (refresh_sixes_meter) refresh_sixes_meter(SecureInt("ArcadeSixes").value_or(0));
  }
}

}  // namespace crease
