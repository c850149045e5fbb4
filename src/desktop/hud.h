#pragma once
// What the window shows over the ground that the UI model leaves to the renderer: the
// bowling meters while the player's side bowls (the speed arrow, then the swing steps or the
// spin indicator), the keys for the stroke while it bats, the run and cancel calls while a
// hit ball is in play, and a "REPLAY" caption while a replay runs. Read from the ground's
// state; drawing it changes nothing.
#include <string>
#include <vector>

namespace crease {
class SimMatch;
}

namespace desktop {

class UiPainter;

// The HUD items shown at this moment, by name ("meter-speed", "meter-swing", "meter-spin",
// "bat-keys", "run-calls", "replay"), for tests and for Draw.
std::vector<std::string> HudItems(crease::SimMatch& match);
void DrawHud(UiPainter& painter, crease::SimMatch& match);

}  // namespace desktop
