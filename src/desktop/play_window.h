#pragma once
// The window's main loop: SDL events become clicks on the UI model and the engine's input
// events, the real clock becomes fixed 1/60 s game steps, and each displayed frame draws the
// ground, the HUD and the UI once.
#include <iosfwd>

#include "desktop/play_options.h"

namespace desktop {

// Plays in a window until it is closed, the attract mode's match has ended or the frame
// limit is reached. Returns the exit status; messages go to `err`, hashes to `out`.
int RunPlayWindow(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace desktop
