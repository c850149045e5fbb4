#pragma once
// The player's batting input: direction keys held, loft, the stroke key, and swipes turned
// into the same direction flags.
#include "engine/input/input.h"
#include "game/ground/delivery/stroke_choice.h"

namespace crease {

// The sector 1-8 of a swipe angle (degrees, screen y up); exactly 0 counts as 5.
int SwipeSector(float angleDegrees);
// The flags of a sector for the batsman's hand (off and leg exchange for a left-hander).
DirectionFlags SectorFlags(int sector, bool isPower, bool rightHanded);

// Flags from the keys held this frame: Up, Down, the Left arrow (off side for a right-hander,
// leg side for a left-hander), the Right arrow (the reverse) and A (loft).
DirectionFlags KeyboardFlags(const engine::Input& input, bool rightHanded);

}  // namespace crease
