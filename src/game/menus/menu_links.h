#pragma once
// The menus' calls into the rest of the game: the tournament, league and World Cup screens,
// the challenge level pages, the knockout draw, the toss page, the ground scene, the
// advertising overlay and the points sync. (Entry fees come from the modes' fee table.) Each is one function the scene wires up; an
// unwired link logs what would have opened and does nothing else, so the menus run (and are
// tested) on their own.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace crease {

struct MenuLinks {
  using Action = std::function<void()>;

  // Tournament screens.
  Action openFixtures;          // knockout fixtures (FixturesTWO)
  Action openLeague;            // league table (ZenithIndiaLeague)
  Action resetLeagueTransition; // before DirectLink reopens the league table
  Action openLeaguePlayOff;     // league play-offs (ZenithIndiaPlayOff)
  Action openWorldCupLeague;    // World Cup groups (WorldCupLeague)
  Action resetWorldCupFixturePanel;  // before DirectLink reopens the groups
  Action openWorldCupPlayOff;   // World Cup play-offs (WorldCupPlayOff)
  // A new knockout draw over the team list: stores "tour" and opens the fixtures.
  Action newKnockoutDraw;
  // The stored league (of the current edition) / World Cup state into the globals.
  Action loadLeagueState;
  Action loadWorldCupState;
  // The points table of the current mode for that many teams: the stored one, or a fresh one.
  // Unwired: the table in the globals is kept as it is.
  std::function<std::optional<std::vector<std::string>>(int teamCount)> setPointsTable;

  // Challenges.
  Action loadSuperOverLadder;   // GetSuperOverLevelDetails
  Action loadChaseLadder;       // GetChaseTargetLevelDetails
  Action openSuperOverLevels;   // SOLevelSelectionPage
  Action openChaseMainMenu;     // CTMenuScreen
  std::function<void(int levelId)> openChaseSubLevels;

  // The match.
  Action openToss;
  std::function<void(const std::string& scene)> loadScene;
  std::function<void(float scale)> setTimeScale;

  // Around the screens.
  Action showLoadingOverlay;    // the advertising service's loading overlay
  Action syncPoints;            // SyncPoints with the game server

  // Runs a link, or logs that it is not wired.
  static void Run(const Action& link, const char* what);
  // The same for a link that takes arguments.
  template <class... Params, class... Args>
  static void Run(const std::function<void(Params...)>& link, const char* what, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
    else NotWired(what);
  }

 private:
  static void NotWired(const char* what);
};


}  // namespace crease
