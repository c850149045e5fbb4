#pragma once
// The seam through which the fielding side takes part in a ball on the ground: the keeper
// takes the delivery, and after a hit the fielders, runners and receivers play the ball to
// its end. The ground without a fielding side ends those balls itself.
#include "engine/math/vec3.h"
#include "game/ground/delivery/broadcast_hook.h"

namespace crease {

class GroundController;

class FieldingHook {
 public:
  virtual ~FieldingHook() = default;
  // BowlNextBall has reset the ball.
  virtual void NewBall(GroundController& ground) = 0;
  // Every frame of the delivered ball (ground step 3) after its movement, while no contact has
  // taken it, and every frame while the ball is in a state the fielding side set.
  virtual void KeeperFrame(GroundController& ground, float dt) = 0;
  // The bat has met the ball and launched it (ground step 4 begins).
  virtual void BallHit(GroundController& ground) = 0;
  // Every frame of ground step 4: the fielding side moves the ball and ends it.
  virtual void BallInPlay(GroundController& ground, float dt) = 0;
  // Every frame of a ball off the pads with no appeal: true while the fielding side plays it
  // (the bowler's-end fielder walks in to it) and ends it; false leaves it to the ground.
  virtual bool BallOffThePads(GroundController& /*ground*/, float /*dt*/) { return false; }
  // The ball has hit the stumps or the pads (`ballStatus` "bowled" or "onPads", the leg-before
  // appeal judged): the bowler gives way to the bowler's-end fielder, who takes up the appeal.
  // He leaves `lbwAppeal` set while the appeal stands (it is dropped on a free hit) and
  // `stayStartTime` at the moment the ground's decision is timed from. By default the ground
  // judges it without him: the appeal is dropped on a free hit.
  virtual void BowlerHandedOver(GroundController& ground);
  // Where the keeper stands now, which a thin edge carries to.
  virtual engine::Vec3 KeeperPosition() const = 0;
  // How many fielders stand within `radius` of `centre` for this ball (the computer batsman
  // lofts more often over a crowded ring); none on a side without fielders.
  virtual int FieldersWithin(const engine::Vec3& /*centre*/, float /*radius*/) const { return 0; }
  // The umpires and cameras that come with the fielding side, if any.
  virtual BroadcastHook* broadcast() { return nullptr; }
};

}  // namespace crease
