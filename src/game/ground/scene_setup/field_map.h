#pragma once
// The preview's field map from the ground scene: the batsmen, fielders 1 to 9, with shadows
// on the bowler's-end fielder and the keeper from their blobs, and the ball once it has
// left the hand (before that, with shadows on, the bowler's-end fielder's blob stands in).
#include "game/ground/scene_setup/ground_objects.h"
#include "game/ground/scene_setup/shadows.h"
#include "game/match/preview_field_map.h"

namespace crease {

PreviewFieldMap MakeFieldMap(const GroundObjects& objects, const GroundShadows& shadows, bool ballReleased);

}  // namespace crease
