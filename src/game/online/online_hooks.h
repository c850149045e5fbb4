#pragma once
// What the online client reaches outside itself: the screens (loading panel, popups, the main
// menu's refresh, the sign-in button), the timer service and the achievement sync. Each may
// be empty: the command line and the tests wire what they watch.
#include <functional>
#include <string>

namespace crease {

// The popups the account flow opens.
namespace popups {
inline constexpr const char* kNoInternet = "NoInternet";
inline constexpr const char* kNewUser = "NewUser";
inline constexpr const char* kSignInFailed = "SignInFailed";
// An answer that could not be used (cut short, not the server's, a bad integrity code) or
// none within the guard's 20 seconds.
inline constexpr const char* kServerError = "ServerError";
}  // namespace popups

struct OnlineHooks {
  std::function<void(bool shown)> loading;
  std::function<void(const std::string& popup)> popup;
  std::function<void()> refreshMenu;
  // The sign-in button: the player's name once signed in, "SIGN IN" after sign-out.
  std::function<void(const std::string& label)> signInButton;
  // The timer service: loggedIn and StartDayRewards after a registration (or its failure).
  std::function<void(bool loggedIn)> registered;
  std::function<void(int days)> sevenDayBonus;
  std::function<void()> setUpgradeKeys;      // re-create running upgrade timers
  std::function<void()> milestoneIndex;      // recompute the XP milestone (main menu)
  std::function<void()> retrieveAchievements;
  std::function<void()> sendAchievements;
  std::function<void()> achievementsSignOut;
  std::function<void()> reloadUpgradeKeys;   // after sign-out: the menu's upgrade display

  template <class F, class... A>
  static void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
  }
};

}  // namespace crease
