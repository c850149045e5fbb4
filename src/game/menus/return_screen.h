#pragma once
// The menu screen a finished match returns to: chosen when the earnings screen of the match
// is shown, stored in screenToDisplay, and opened by the main menu's DirectLink when the
// main-menu scene starts. Choosing it also clears the mode's paid marker and, when a
// tournament is over for the player, its teams-selected marker.
#include <string>

namespace crease {

struct FinishedMatch {
  int mode = 0;
  // The stage of the match: 0 group or league stage, 1 to 3 the knock-out stages, 3 the final.
  int stage = 0;
  bool won = false;  // the match's result text is "Win"
  // The result step found the player's group or league stage failed.
  bool tournamentFailed = false;
  // The match's fixture within its stage, as it stood when the match ended (the league's
  // qualifier 1 is 0, its eliminator 1). Kept here because the result step moves the
  // tournament on, and an ended ladder resets its globals, before the screen is chosen.
  int fixture = 0;
};

// Sets screenToDisplay and the stored markers for a finished match (GameOverDisplay's choice).
void DecidePageToShow(const FinishedMatch& match);

}  // namespace crease
