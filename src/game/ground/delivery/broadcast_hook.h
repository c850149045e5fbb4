#pragma once
// The seam through which the umpires and the broadcast cameras follow a ball on the ground:
// the ground tells them when the ball is reset, when the bowler's zoom event fires, every
// frame, and where an umpire signals or decides. Without one the ground plays the same balls
// with nobody to watch them; nothing here changes what the ground draws or reports.
#include <string>
#include <vector>

namespace crease {

class GroundController;

class BroadcastHook {
 public:
  virtual ~BroadcastHook() = default;
  // The controller that will call this hook; it outlives the calls.
  virtual void Attach(GroundController& ground) = 0;
  // BowlNextBall has reset the ball (the ground reset and the zoom-out before the delivery).
  virtual void NewBall(GroundController& ground) = 0;
  // The bowler's zoom event during the run-up.
  virtual void ZoomCameraToPitch(GroundController& ground) = 0;
  // Every frame of the ground, after its own step.
  virtual void Frame(GroundController& ground, float dt) = 0;
  // The ball has hit the striker's stumps.
  virtual void Bowled(GroundController& ground) = 0;
  // The main umpire signals (no-ball, wide, byes) in his signalling view.
  virtual void MainUmpireSignal(GroundController& ground, const std::string& clip) = 0;
  // The main umpire gives a decision (out, not out) in one of his random views.
  virtual void MainUmpireDecision(GroundController& ground, const std::string& clip) = 0;
  // The clips the umpires signalled with since the ball was reset, in order.
  virtual std::vector<std::string> BallSignals() const = 0;
  // The camera that is on, empty when none is.
  virtual std::string LiveCamera() const = 0;
};

}  // namespace crease
