/*
 * Scatters the fielders' simulated figures once through gatherFielders, then WalkGatheredFielders
 * shifts them a step per call. Both write to the Fielders figures, not to scene objects.
 */
#include "game/ground/scene_setup/end_of_match.h"

namespace crease {

void gatherFielders(Fielders& fielders, engine::Random& random) {
  for (int i = 1; i <= noOfFielders; ++i) {
    Fielders::Figure& f = fielders.figure(i);
    // The draws share one stream, so their order fixes the whole layout for a given seed.
    const int x = random.RangeInclusive(15, 24);
    const int z = random.RangeInclusive(-15, -1);
    f.position = {static_cast<float>(x), 0, static_cast<float>(z)};
    f.heading = 0;
    f.ballInHand = false;
    const int from = random.RangeInclusive(1, 4);
    const float speed = random.Range(1.0f, 1.5f);
    f.animator->Play(kGatherClip);
    f.animator->SetTime(static_cast<float>(from));
    f.animator->SetSpeed(speed);
  }
}

void WalkGatheredFielders(Fielders& fielders) {
  for (int i = 1; i <= noOfFielders; ++i) {
    Fielders::Figure& f = fielders.figure(i);
    if (f.position.z < kWalkOffEndZ) f.position.z += kWalkOffStep;
  }
}

}  // namespace crease
