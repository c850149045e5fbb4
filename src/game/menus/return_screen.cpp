/*
 * Turns the result of a finished match into the name of the next menu screen and clears the stored
 * markers that no longer hold. The mode's switch makes a first choice from stage and result, then
 * the final's block replaces it.
 */
#include "game/menus/return_screen.h"

#include "game/core/controller.h"
#include "game/menus/team_memory.h"
#include "game/persistence/progress_stores.h"

namespace crease {

using C = CONTROLLER;

namespace {
void DeleteTournament() { ProgressStores::Secure().DeleteKey("tour"); }
}  // namespace

void DecidePageToShow(const FinishedMatch& match) {
  const int s = match.stage;
  // Cleared whatever the result; modes without a paid key skip this.
  if (auto paid = PaidKey(match.mode)) SetSecureInt(*paid, 0);
  switch (match.mode) {
    case 0: C::screenToDisplay = "landingPage"; break;
    case 1:
      if (match.won) {
        C::screenToDisplay = "fixtures";
      } else {
        DeleteTournament();
        SetSecureInt("T20TeamsSelected", 0);
        C::screenToDisplay = "landingPage";
      }
      break;
    case 2: {
      // The marker of the edition that was played.
      const std::string marker =
          TeamsSelectedKey(2, C::tournamentType).value_or("ZenithTeamsSelected");
      // Only a lost qualifier 1 leaves the player's team in: it gets another go in qualifier 2.
      const bool stillIn = match.won || (s == 1 && match.fixture == 0);
      // In the league stage the result of one match does not matter, only whether the stage was
      // failed.
      if (s == 0 && !match.tournamentFailed) {
        C::screenToDisplay = "ZenithLeague";
      } else if (s > 0 && stillIn) {
        C::screenToDisplay = "Zenithfixtures";
      } else {
        SetSecureInt(marker, 0);
        C::screenToDisplay = "landingPage";
      }
      // The choice above reads the stage copied into match, so resetting the global does not
      // disturb it.
      C::ZenithIndiaTournamentStage = 0;
      break;
    }
    case 3:
      if ((s == 1 || s == 2) && match.won) {
        C::screenToDisplay = "WCfixtures";
      } else if (s == 0 && !match.tournamentFailed) {
        C::screenToDisplay = "WCLeague";
      } else {
        SetSecureInt("WCTeamsSelected", 0);
        C::screenToDisplay = "landingPage";
      }
      C::WCTournamentStage = 0;
      break;
    default: break;  // the challenges and online rooms choose their own return screens
  }
  // Must follow the switch: a won final in mode 2 has just chosen "Zenithfixtures", and this sends
  // it to "landingPage" instead.
  if (s == 3) {
    DeleteTournament();
    C::screenToDisplay = "landingPage";
    for (const char* marker :
         {"WCTeamsSelected", "ZenithTeamsSelected", "PakTeamsSelected", "T20TeamsSelected"})
      SetSecureInt(marker, 0);
  }
}

}  // namespace crease
