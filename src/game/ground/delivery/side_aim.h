#pragma once
// The computer's target rectangles (the RHBatsman and LHBatsman limit markers) are laid out
// for a bowler coming in from the left of the stumps. A ball from another release point
// aimed at the same spot would cross the crease elsewhere (from the right of the stumps,
// well outside off or down leg), so its spot moves across until the ball's straight line
// from the hand meets the striker's crease where the rectangle meant it to.
namespace crease {

// spotX moved for a release at releaseX; the rectangle was drawn for referenceReleaseX. Both
// releases are at releaseZ, the crease at creaseZ; a spot at or behind the release is kept.
float AimFromRelease(float spotX, float spotZ, float releaseX, float referenceReleaseX, float releaseZ,
                     float creaseZ);

}  // namespace crease
