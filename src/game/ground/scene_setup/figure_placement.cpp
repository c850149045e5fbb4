#include "game/ground/scene_setup/figure_placement.h"

#include "game/ground/fielding/field_geometry.h"

namespace crease {

namespace {

// Where the waiting fielders look: the striker's crease.
constexpr engine::Vec3 kFacing{0, 0, 8.73f};

void Put(engine::SceneObject& figure, const engine::Vec3& at) {
  if (figure.Position() != at) figure.SetPosition(at);
}

void Put(engine::SceneObject& figure, const engine::Vec3& at, float heading) {
  Put(figure, at);
  const engine::Vec3 turn{0, heading, 0};
  if (figure.localEulerAngles() != turn) figure.SetLocalEulerAngles(turn);
}

}  // namespace

void PlaceFigures(const GroundObjects& o, const GroundController& g, GroundFielding& fielding, bool gathered) {
  FieldedBall& fielded = fielding.fielded();
  const FieldingBallRecord& ball = fielding.record();
  if (ball.fielded) {
    Put(*o.batsman, fielded.runners().batsmanPosition());
    Put(*o.runner, fielded.runners().runnerPosition());
  } else {
    Put(*o.batsman, g.ground().striker->Position());
    Put(*o.runner, g.ground().nonStriker->Position());
  }
  // Before the first ball the fielding side has placed nobody: the scene's places stand.
  if (ball.fieldSet < 1 && !gathered) return;
  const bool leftHanded = g.currentBatsmanHand == "left";
  for (int i = 1; i <= noOfFielders; ++i) {
    if (ball.fielded || gathered) {
      const Fielders::Figure& f = fielded.fielders().figure(i);
      Put(*o.fielders[i], f.position, f.heading);
    } else {
      // Waiting for the ball: on the ball's field set, facing the striker.
      const engine::Vec3 at = PlacedPosition(fielding.fieldSets(), ball.fieldSet, i, leftHanded);
      Put(*o.fielders[i], at, HeadingForDirection(DirectionAngle(at, kFacing)));
    }
  }
  if (ball.fieldSet >= 1) Put(*o.wicketKeeper, fielding.KeeperPosition());
}

}  // namespace crease
