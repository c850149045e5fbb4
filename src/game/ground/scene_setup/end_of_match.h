#pragma once
// The closing view of a match: the fielders gather on one side of the square and walk off
// towards the boards while the fireworks go up.
#include "engine/random.h"
#include "game/ground/fielding/fielders.h"

namespace crease {

// Each of fielders 1 to 9 stands at a whole-metre spot with x in [15, 24] and z in
// [-15, -1], heading 0, walking from 1 to 4 s into the clip at a speed in [1, 1.5].
void gatherFielders(Fielders& fielders, engine::Random& random);
// One frame of the walk off: each gathered fielder short of z = 64 moves 0.009 m along +z
// (a fixed step per frame, as the walk's own pace).
void WalkGatheredFielders(Fielders& fielders);

inline constexpr const char* kGatherClip = "walk";
inline constexpr float kWalkOffStep = 0.009f, kWalkOffEndZ = 64.0f;

}  // namespace crease
