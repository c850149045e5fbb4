#include "game/ground/scene_setup/figure_placement.h"

namespace crease {

namespace {

void Put(engine::SceneObject& figure, const engine::Vec3& at) {
  if (figure.Position() != at) figure.SetPosition(at);
}

void Put(engine::SceneObject& figure, const engine::Vec3& at, float heading) {
  Put(figure, at);
  const engine::Vec3 turn{0, heading, 0};
  if (figure.localEulerAngles() != turn) figure.SetLocalEulerAngles(turn);
}

}  // namespace

void PlaceFigures(const GroundObjects& o, const GroundController& g, GroundFielding& fielding) {
  FieldedBall& fielded = fielding.fielded();
  for (int i = 1; i <= noOfFielders; ++i) {
    const Fielders::Figure& f = fielded.fielders().figure(i);
    Put(*o.fielders[i], f.position, f.heading);
  }
  Put(*o.wicketKeeper, fielding.KeeperPosition());
  if (fielding.record().fielded) {
    Put(*o.batsman, fielded.runners().batsmanPosition());
    Put(*o.runner, fielded.runners().runnerPosition());
  } else {
    Put(*o.batsman, g.ground().striker->Position());
    Put(*o.runner, g.ground().nonStriker->Position());
  }
}

}  // namespace crease
