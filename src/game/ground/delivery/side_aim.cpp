#include "game/ground/delivery/side_aim.h"

namespace crease {

float AimFromRelease(float spotX, float spotZ, float releaseX, float referenceReleaseX, float releaseZ,
                     float creaseZ) {
  const float toSpot = spotZ - releaseZ, toCrease = creaseZ - releaseZ;
  if (toSpot <= 0 || toCrease <= 0) return spotX;
  // Where the reference line crosses the crease, and the spot on the line from here to it.
  const float atCrease = referenceReleaseX + (spotX - referenceReleaseX) * toCrease / toSpot;
  return releaseX + (atCrease - releaseX) * toSpot / toCrease;
}

}  // namespace crease
