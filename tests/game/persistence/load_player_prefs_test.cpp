// The start-up load: a first start creates the progress keys and the default settings; a
// later start copies the stored progress into the game state; damaged values are logged and
// never stop the load or get overwritten.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/persistence/load_player_prefs.h"
#include "progress_fixture.h"

using crease::CONTROLLER;
using crease::LoadPlayerPrefs;
using crease::SceneKind;

namespace {

// The keys a first start must create. A key added to the load has to be added here too, or its
// creation goes unchecked.
const char* const kLoadedKeys[] = {
    "newUser",      "powerGrade", "controlGrade", "agilityGrade",   "powerESG",
    "controlESG",   "agilityESG", "powerBSG",     "controlBSG",     "agilityBSG",
    "ArcadeSixes",  "userTickets", "userSpins",   "userXP",         "userEarnedXP",
    "userCoins",    "userEarnedCoins"};

// Runs the start-up scene's two steps in their order, create before start. Hooks that are left
// empty must be tolerated by both.
void StartPreloader(const LoadPlayerPrefs::SceneHooks& hooks = {}) {
  LoadPlayerPrefs::OnCreate(SceneKind::Preloader, 1600, 900, hooks);
  LoadPlayerPrefs::OnStart(SceneKind::Preloader, hooks);
}

TEST_F(ProgressTest, AFirstStartCreatesEveryKeyWithZeroAndTheDefaultSettings) {
  // Set to true beforehand, so the check below shows that the load cleared it.
  CONTROLLER::SceneIsLoading = true;
  bool music_on = false;
  StartPreloader({.ApplyMusicToggle = [&](bool on) { music_on = on; }});
  // GetInt gives an optional, so equality with 0 also proves that the key exists.
  for (const char* key : kLoadedKeys) EXPECT_EQ(secure.GetInt(key), 0) << key;
  EXPECT_TRUE(CONTROLLER::newUser);
  for (int value : {CONTROLLER::Coins, CONTROLLER::tickets, CONTROLLER::XPs, CONTROLLER::FreeSpin,
                    CONTROLLER::sixMeterCount, CONTROLLER::powerGrade,
                    CONTROLLER::totalAgilitySubGrade})
    EXPECT_EQ(value, 0);
  // The fields are music, ambient, menu volume, effects volume and tutorial, in that order.
  EXPECT_EQ(secure.GetString("Settings"), "1|1|1|1|1");
  EXPECT_EQ(CONTROLLER::bgMusicVal, 1);
  EXPECT_EQ(CONTROLLER::ambientVal, 1);
  EXPECT_EQ(CONTROLLER::tutorialToggle, 1);
  EXPECT_TRUE(music_on);
  EXPECT_EQ(CONTROLLER::Overs, (std::vector<int>{2, 5, 10, 20, 30, 50, 0}));
  EXPECT_TRUE(CONTROLLER::CanRetrieveAchievements);
  EXPECT_TRUE(CONTROLLER::fromPreloader);
  EXPECT_FALSE(CONTROLLER::SceneIsLoading);
  // Worked out: 1.3333 - 1.7778 = -0.4444, times 300 is about -133.3. A 4:3 screen would give 0.
  EXPECT_FLOAT_EQ(LoadPlayerPrefs::xOffSet, (4.0f / 3.0f - 1600.0f / 900.0f) * 300.0f);
  // The next start is not a first start.
  CONTROLLER::ResetToDefaults();
  // Only the game state was reset; the store keeps its keys. newUser is stored as 0 there and the
  // player still no longer counts as new, so it is the presence of the key that matters and not
  // its value.
  StartPreloader();
  EXPECT_FALSE(CONTROLLER::newUser);
}

TEST_F(ProgressTest, StoredProgressIsCopiedIntoTheGameState) {
  // Ties each stored key to the static field it must end up in. The same table fills the store and
  // checks the result, so a new key needs one row.
  struct Case {
    const char* key;
    int value;
    int* field;
  } cases[] = {
      {"userCoins", 1500, &CONTROLLER::Coins},         {"userEarnedCoins", 40, &CONTROLLER::earnedCoins},
      {"userTickets", 12, &CONTROLLER::tickets},       {"userXP", 7300, &CONTROLLER::XPs},
      {"userEarnedXP", 300, &CONTROLLER::earnedXPs},   {"userSpins", 2, &CONTROLLER::FreeSpin},
      {"ArcadeSixes", 17, &CONTROLLER::sixMeterCount}, {"powerGrade", 3, &CONTROLLER::powerGrade},
      {"controlGrade", 6, &CONTROLLER::controlGrade},  {"agilityGrade", 1, &CONTROLLER::agilityGrade},
      {"powerESG", 20, &CONTROLLER::earnedPowerSubGrade},
      {"powerBSG", 150, &CONTROLLER::boughtPowerSubGrade},
      {"controlESG", 10, &CONTROLLER::earnedControlSubGrade},
      {"controlBSG", 300, &CONTROLLER::boughtControlSubGrade},
      {"agilityESG", 0, &CONTROLLER::earnedAgilitySubGrade},
      {"agilityBSG", 60, &CONTROLLER::boughtAgilitySubGrade},
  };
  for (const auto& c : cases) secure.SetInt(c.key, c.value);
  secure.SetInt("newUser", 1);
  secure.SetString("Settings", "0|1|0.5|0.75|0");
  bool ambient_on = false;
  float ambient_volume = 0;
  // Only the ambient hook is given; the music hook stays empty, which the load has to accept.
  LoadPlayerPrefs::SceneHooks hooks{.ApplyAmbient = [&](bool on, float volume) {
    ambient_on = on;
    ambient_volume = volume;
  }};
  LoadPlayerPrefs::OnCreate(SceneKind::Ground, 1280, 720, hooks);
  LoadPlayerPrefs::OnStart(SceneKind::Ground, hooks);
  for (const auto& c : cases) EXPECT_EQ(*c.field, c.value) << c.key;
  EXPECT_FALSE(CONTROLLER::newUser);
  // Each total is the earned part plus the bought part: 20 + 150 = 170, 10 + 300 = 310 and 0 + 60
  // = 60.
  EXPECT_EQ(CONTROLLER::totalPowerSubGrade, 170);
  EXPECT_EQ(CONTROLLER::totalControlSubGrade, 310);
  EXPECT_EQ(CONTROLLER::totalAgilitySubGrade, 60);
  EXPECT_EQ(CONTROLLER::bgMusicVal, 0);
  EXPECT_FLOAT_EQ(CONTROLLER::menuBgVolume, 0.5f);
  EXPECT_EQ(CONTROLLER::tutorialToggle, 0);
  EXPECT_TRUE(ambient_on);
  EXPECT_FLOAT_EQ(ambient_volume, 0.75f);
  // Only the preloader marks the start of the process.
  EXPECT_FALSE(CONTROLLER::fromPreloader);
}

TEST_F(ProgressTest, SettingsAreReadOnlyOnTheFirstSceneOfTheProcess) {
  secure.SetString("Settings", "0|0|0|0|0");
  CONTROLLER::TeamList.resize(2);  // teams already read: not the first scene
  LoadPlayerPrefs::OnStart(SceneKind::MainMenu);
  EXPECT_EQ(CONTROLLER::bgMusicVal, 0);
  // This is the telling check: the stored text says 0, so a value of 1 means the settings were not
  // read.
  EXPECT_FLOAT_EQ(CONTROLLER::sfxVolume, 1.0f);  // untouched default
  // The list of overs is filled in at the first scene as well, so here it keeps its seven zeros.
  EXPECT_EQ(CONTROLLER::Overs, std::vector<int>(7, 0));
}

TEST_F(ProgressTest, DamagedStoredNumbersAreLoggedKeptAndNotLoaded) {
  // 2 to the power 40 is 1099511627776, far above the int limit of 2147483647. Cutting it to 32
  // bits would give a balance of 0.
  secure.SetInt("userCoins", int64_t{1} << 40);  // beyond a 32-bit balance
  secure.SetString("userTickets", "twelve");
  secure.SetInt("userXP", 900);
  // A value other than 0 shows that a bad number leaves the field alone instead of clearing it.
  CONTROLLER::Coins = 5;
  engine::log::Capture log;
  LoadPlayerPrefs::LoadProgress();
  EXPECT_EQ(CONTROLLER::Coins, 5);
  EXPECT_EQ(CONTROLLER::tickets, 0);
  EXPECT_EQ(CONTROLLER::XPs, 900);  // the load went on
  // The damaged values stay in the store as they were, so nothing is lost by a failed load.
  EXPECT_EQ(secure.GetInt("userCoins"), int64_t{1} << 40);
  EXPECT_EQ(secure.GetString("userTickets"), "twelve");
  // The two kinds of damage are worded differently: a number out of range is reported as a
  // preference, a text that is no number as a stored value.
  EXPECT_TRUE(log.Contains("error: preference 'userCoins'"));
  EXPECT_TRUE(log.Contains("error: stored 'userTickets'"));
}

TEST_F(ProgressTest, PendingEntryFeesAreGivenBackOnceInThePreloaderAndMainMenu) {
  for (SceneKind scene : {SceneKind::Preloader, SceneKind::MainMenu, SceneKind::Ground}) {
    SCOPED_TRACE(static_cast<int>(scene));
    // SetUp runs once for the whole test, so each scene needs the store and the state cleared
    // here.
    secure.DeleteAll();
    CONTROLLER::ResetToDefaults();
    secure.SetInt("userTickets", 3);
    // The pending fees 5 and 1 add 6 tickets to the 3 in hand, which makes 9. If the key of mode 6
    // were counted too, the result would be 18.
    secure.SetInt("0Refund", 5);
    secure.SetInt("4Refund", 1);
    secure.SetInt("6Refund", 9);  // not a mode with an entry fee
    LoadPlayerPrefs::OnCreate(scene, 1280, 720);
    bool refunds = scene != SceneKind::Ground;
    EXPECT_EQ(CONTROLLER::tickets, refunds ? 9 : 3);
    EXPECT_EQ(secure.GetInt("userTickets"), refunds ? 9 : 3);
    // On the ground nothing is given back and the key may not exist at all, hence the fallback to
    // 0.
    EXPECT_EQ(secure.GetInt("userEarnedTickets").value_or(0), refunds ? 6 : 0);
    // A fee is paid back once because its key is deleted with the payment; on the ground it stays
    // for a later visit to the menu.
    EXPECT_EQ(secure.HasKey("0Refund"), !refunds);
    EXPECT_TRUE(secure.HasKey("6Refund"));
    LoadPlayerPrefs::OnCreate(scene, 1280, 720);  // a second start gives nothing more
    EXPECT_EQ(CONTROLLER::tickets, refunds ? 9 : 3);
  }
}

}  // namespace
