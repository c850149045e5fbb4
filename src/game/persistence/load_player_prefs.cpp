/*
 * Moves stored progress into the CONTROLLER globals as a scene comes up. OnCreate loads balances,
 * grades and the tournament through LoadProgress, then settles owed entry fees in the preloader
 * and main menu. OnStart adds the overs table and the settings while no teams are loaded.
 * LoadOrCreate creates an absent number as 0 but leaves an unreadable one in the store.
 */
#include "game/persistence/load_player_prefs.h"

#include <string>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/progress_texts.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {
namespace {

using C = CONTROLLER;

// Copies the stored value into field; an absent key is created with 0 and the field is left.
void LoadOrCreate(const std::string& key, int& field) {
  // SecureInt gives nothing both for an absent key and for a value it cannot read, so HasKey tells
  // them apart; writing 0 over the second would destroy it.
  if (auto v = SecureInt(key)) {
    field = *v;
  } else if (!ProgressStores::Secure().HasKey(key)) {
    SetSecureInt(key, 0);
  } else {
    engine::log::Error("stored '" + key + "' is not a whole number; it is kept and not loaded");
  }
}

}  // namespace

void LoadPlayerPrefs::CheckNewUser() {
  if (ProgressStores::Secure().HasKey("newUser")) return;
  SetSecureInt("newUser", 0);
  C::newUser = true;
}

void LoadPlayerPrefs::GetPowerUpDetails() {
  LoadOrCreate("powerGrade", C::powerGrade);
  LoadOrCreate("controlGrade", C::controlGrade);
  LoadOrCreate("agilityGrade", C::agilityGrade);
  LoadOrCreate("powerESG", C::earnedPowerSubGrade);
  LoadOrCreate("controlESG", C::earnedControlSubGrade);
  LoadOrCreate("agilityESG", C::earnedAgilitySubGrade);
  LoadOrCreate("powerBSG", C::boughtPowerSubGrade);
  LoadOrCreate("controlBSG", C::boughtControlSubGrade);
  LoadOrCreate("agilityBSG", C::boughtAgilitySubGrade);
  // Totals are not stored, so they are rebuilt from their two parts: 120 earned and 200 bought
  // give 320. The grades are taken as stored.
  C::totalPowerSubGrade = C::earnedPowerSubGrade + C::boughtPowerSubGrade;
  C::totalControlSubGrade = C::earnedControlSubGrade + C::boughtControlSubGrade;
  C::totalAgilitySubGrade = C::earnedAgilitySubGrade + C::boughtAgilitySubGrade;
}

void LoadPlayerPrefs::LoadProgress() {
  CheckNewUser();
  GetPowerUpDetails();
  LoadOrCreate("ArcadeSixes", C::sixMeterCount);
  LoadOrCreate(C::TicketsKey, C::tickets);
  LoadOrCreate("userSpins", C::FreeSpin);
  LoadOrCreate(C::XPKey, C::XPs);
  LoadOrCreate("userEarnedXP", C::earnedXPs);
  LoadOrCreate(C::CoinsKey, C::Coins);
  LoadOrCreate("userEarnedCoins", C::earnedCoins);
  GetTournamentDetails();
}

void LoadPlayerPrefs::GetTournamentDetails() {
  if (auto tour = ReadText(ProgressStores::Secure(), "tour")) ApplyTournamentText(*tour);
}

void LoadPlayerPrefs::CheckForRefund(int stillDue) {
  // The default stillDue of -1 matches no mode, so all six markers, 0Refund to 5Refund, are looked
  // at.
  for (int mode = 0; mode <= 5; ++mode) {
    if (mode == stillDue) continue;
    std::string key = std::to_string(mode) + "Refund";
    if (!ProgressStores::Secure().HasKey(key)) continue;
    int tickets = SecureInt(key).value_or(0);
    // The tickets and the end of the marker are one group: a kill in between can neither
    // give the fee back twice nor lose it.
    engine::KeyValueStore::Transaction group(ProgressStores::Secure());
    // The marker's value is the fee. A 2Refund of 3 with a stored balance of 10 gives 13, adds 3
    // to the earned tally and leaves the spent tally alone.
    SavePlayerPrefs::SaveUserTickets(tickets, 0, tickets);
    ProgressStores::Secure().DeleteKey(key);
    if (group.Commit()) {
      engine::log::Info("entry fee of mode " + std::to_string(mode) + " given back: " +
                        std::to_string(tickets) + " tickets");
    } else {
      engine::log::Error("entry fee of mode " + std::to_string(mode) +
                         " could not be given back; it stays owed");
    }
  }
}

void LoadPlayerPrefs::InitializeGame() {
  const int lengths[] = {2, 5, 10, 20, 30, 50};
  // The six lengths fill indexes 0 to 5, so index 2 means 10 overs; a seventh slot is made when
  // missing and otherwise left as it is.
  if (C::Overs.size() < 7) C::Overs.resize(7, 0);
  for (size_t i = 0; i < std::size(lengths); ++i) C::Overs[i] = lengths[i];
}

void LoadPlayerPrefs::LoadSettings(SceneKind scene, const SceneHooks& hooks) {
  if (auto text = ReadText(ProgressStores::Secure(), "Settings")) {
    ApplySettingsText(*text);
  } else {
    if (ProgressStores::Secure().HasKey("Settings"))
      engine::log::Error("stored 'Settings' is not a text; the defaults are used and it is kept");
    // Set before SetSettingsList, which builds its text from these globals and so stores
    // 1|1|1|1|1.
    C::bgMusicVal = 1;
    C::ambientVal = 1;
    C::menuBgVolume = 1.0f;
    C::sfxVolume = 1.0f;
    C::tutorialToggle = 1;
    if (!ProgressStores::Secure().HasKey("Settings")) SavePlayerPrefs::SetSettingsList();
  }
  if (hooks.ApplyMusicToggle) hooks.ApplyMusicToggle(C::bgMusicVal != 0);
  if (scene == SceneKind::Ground && hooks.ApplyAmbient)
    hooks.ApplyAmbient(C::ambientVal != 0, C::sfxVolume);
}

void LoadPlayerPrefs::OnCreate(SceneKind scene, float screen_width, float screen_height,
                               const SceneHooks& hooks) {
  LoadProgress();
  if (scene == SceneKind::Preloader) {
    CheckForRefund();
    if (hooks.InitAchievementsAndKits) hooks.InitAchievementsAndKits();
    C::CanRetrieveAchievements = true;
    C::fromPreloader = true;
    // A 1024 by 768 screen gives 0, and a 720 by 1280 one gives (4/3 - 0.5625) * 300 = 231.25. The
    // height test avoids a division by zero.
    if (screen_height > 0) xOffSet = (4.0f / 3.0f - screen_width / screen_height) * 600 * 0.5f;
    C::gameCompleted = false;
  } else if (scene == SceneKind::MainMenu) {
    CheckForRefund();
  }
  C::SceneIsLoading = false;
}

void LoadPlayerPrefs::OnStart(SceneKind scene, const SceneHooks& hooks) {
  // Once teams are loaded the whole step is skipped, settings included, so later scenes keep the
  // values already in memory.
  if (!C::TeamList.empty()) return;
  InitializeGame();
  if (scene == SceneKind::Preloader && ProgressStores::Plain().HasKey("GDPRClicked") &&
      hooks.RequestPermission)
    hooks.RequestPermission();
  LoadSettings(scene, hooks);
}

}  // namespace crease
