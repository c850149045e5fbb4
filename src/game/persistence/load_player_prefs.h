#pragma once
// The start-up load of the player's progress: copies the stored balances, grades, settings
// and knockout tournament into CONTROLLER, creating what a first start lacks. It is a
// component of the preloader, main-menu and ground scenes; the scene steps that belong to
// other parts of the game (achievement tables, the permission request, sound) are handed in.
#include <functional>

namespace crease {

enum class SceneKind { Preloader, MainMenu, Ground };

// The steps of a scene's start-up that belong to other parts of the game; each may be empty.
struct LoadSceneHooks {
  std::function<void()> InitAchievementsAndKits = {};             // preloader
  std::function<void()> RequestPermission = {};                   // preloader, consent given
  std::function<void(bool on)> ApplyMusicToggle = {};             // a sound controller exists
  std::function<void(bool on, float volume)> ApplyAmbient = {};   // ground scene crowd sound
};

class LoadPlayerPrefs {
 public:
  using SceneHooks = LoadSceneHooks;

  // Horizontal shift of the menus for screens narrower than 4:3 (set in the preloader).
  static inline float xOffSet = 0;

  // When the component is created: the key loads, then the steps of the scene.
  static void OnCreate(SceneKind scene, float screen_width, float screen_height,
                       const SceneHooks& hooks = {});
  // When the component starts: on the first scene (no teams read yet) the overs table, the
  // permission request and the settings.
  static void OnStart(SceneKind scene, const SceneHooks& hooks = {});

  // The key loads of OnCreate, in order: new-user check, upgrades, "ArcadeSixes",
  // "userTickets", "userSpins", "userXP", "userEarnedXP", "userCoins", "userEarnedCoins";
  // then the stored knockout tournament. Absent keys are created with 0.
  static void LoadProgress();
  // "newUser" absent: a first start; it is created as 0 and the global newUser set.
  static void CheckNewUser();
  // Reads the nine upgrade keys (creating absent ones) and recomputes the totals.
  static void GetPowerUpDetails();
  // Reads "Settings", writing the defaults when absent; then applies the sound settings.
  static void LoadSettings(SceneKind scene, const SceneHooks& hooks = {});
  // Reads the stored knockout tournament ("tour") into the globals, when there is one.
  static void GetTournamentDetails();
  // Gives back the tickets of entry fees whose match never reached a saved ball. The fee of
  // `stillDue` (a mode whose paid match is on its way to its first ball) stays owed.
  static void CheckForRefund(int stillDue = -1);
  // The overs table of a match set-up: 2, 5, 10, 20, 30, 50.
  static void InitializeGame();
};

}  // namespace crease
