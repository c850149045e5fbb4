#pragma once
// The figures of the ground scene stand where the ground's simulation has the players: the
// fielders on the ball's field set until the ball is hit and where the fielding side runs
// them after, the keeper where he stands, the batsmen from the runners while the ball is
// fielded and from the delivery's striker and non-striker otherwise. A figure that has not
// moved is left untouched, so its shadow reference keeps its cached place.
#include <array>

#include "game/ground/delivery/ground_controller.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/scene_setup/ground_objects.h"

namespace crease {

class FigurePlacement {
 public:
  // `gathered`: the match is over and the fielders walk where the closing view put them.
  // True when any figure moved.
  bool PlaceFigures(const GroundObjects& objects, const GroundController& ground, GroundFielding& fielding,
                    bool gathered);

 private:
  // The field set (and the striker's hand) the waiting fielders were last stood on; while
  // they wait for the same ball nothing has to be worked out again.
  int placedSet_ = 0;
  bool placedLeftHanded_ = false;
  // Where the fielding side had each fielder when his figure was last put there.
  struct Followed {
    engine::Vec3 position;
    float heading = 0;
  };
  std::array<Followed, noOfFielders + 1> followed_{};
  bool following_ = false;
};

}  // namespace crease
