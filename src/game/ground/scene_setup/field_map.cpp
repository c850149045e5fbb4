/*
 * Builds a fresh map from current scene positions on each call and keeps nothing between calls.
 */
#include "game/ground/scene_setup/field_map.h"

namespace crease {

PreviewFieldMap MakeFieldMap(const GroundObjects& o, const GroundShadows& shadows, bool ballReleased) {
  using M = PreviewFieldMap;
  M map;
  map.Set(M::kStriker, o.batsman->Position());
  map.Set(M::kNonStriker, o.runner->Position());
  for (int i = 1; i <= noOfFielders; ++i) map.Set(M::kField01 + i - 1, o.fielders[i]->Position());
  // The size is checked before the blobs are indexed. Without blobs the kField10 and kField11
  // entries are not set here.
  const bool blobs = shadows.showShadows && shadows.ShadowsArray.size() > GroundShadows::kKeeperShadow;
  if (blobs) {
    map.Set(M::kField10, shadows.ShadowsArray[GroundShadows::kFielder10Shadow]->Position());
    map.Set(M::kField11, shadows.ShadowsArray[GroundShadows::kKeeperShadow]->Position());
  }
  // Before release and without blobs, kBall is left unset.
  if (ballReleased) map.Set(M::kBall, o.ball->Position());
  else if (blobs) map.Set(M::kBall, shadows.ShadowsArray[GroundShadows::kFielder10Shadow]->Position());
  return map;
}

}  // namespace crease
