#include "game/ground/scene_setup/figure_placement.h"

#include "game/ground/fielding/field_geometry.h"

namespace crease {

namespace {

// Where the waiting fielders look: the striker's crease.
constexpr engine::Vec3 kFacing{0, 0, 8.73f};

bool Put(engine::SceneObject& figure, const engine::Vec3& at) {
  if (figure.Position() == at) return false;
  figure.SetPosition(at);
  return true;
}

bool Put(engine::SceneObject& figure, const engine::Vec3& at, float heading) {
  bool moved = Put(figure, at);
  const engine::Vec3 turn{0, heading, 0};
  if (figure.localEulerAngles() != turn) {
    figure.SetLocalEulerAngles(turn);
    moved = true;
  }
  return moved;
}

}  // namespace

bool FigurePlacement::PlaceFigures(const GroundObjects& o, const GroundController& g, GroundFielding& fielding,
                                   bool gathered) {
  FieldedBall& fielded = fielding.fielded();
  const FieldingBallRecord& ball = fielding.record();
  bool moved = false;
  if (ball.fielded) {
    moved |= Put(*o.batsman, fielded.runners().batsmanPosition());
    moved |= Put(*o.runner, fielded.runners().runnerPosition());
  } else {
    moved |= Put(*o.batsman, g.ground().striker->Position());
    moved |= Put(*o.runner, g.ground().nonStriker->Position());
  }
  // Before the first ball the fielding side has placed nobody: the scene's places stand.
  if (ball.fieldSet < 1 && !gathered) return moved;
  const bool leftHanded = g.currentBatsmanHand == "left";
  if (ball.fielded || gathered) {
    placedSet_ = 0;
    for (int i = 1; i <= noOfFielders; ++i) {
      const Fielders::Figure& f = fielded.fielders().figure(i);
      // Most fielders stand still while one or two go for the ball.
      if (following_ && f.position == followed_[i].position && f.heading == followed_[i].heading) continue;
      followed_[i] = {f.position, f.heading};
      moved |= Put(*o.fielders[i], f.position, f.heading);
    }
    following_ = true;
  } else if (ball.fieldSet != placedSet_ || leftHanded != placedLeftHanded_) {
    // Waiting for the ball: on the ball's field set, facing the striker.
    following_ = false;
    placedSet_ = ball.fieldSet;
    placedLeftHanded_ = leftHanded;
    for (int i = 1; i <= noOfFielders; ++i) {
      const engine::Vec3 at = PlacedPosition(fielding.fieldSets(), ball.fieldSet, i, leftHanded);
      moved |= Put(*o.fielders[i], at, HeadingForDirection(DirectionAngle(at, kFacing)));
    }
  }
  if (ball.fieldSet >= 1) moved |= Put(*o.wicketKeeper, fielding.KeeperPosition());
  return moved;
}

}  // namespace crease
