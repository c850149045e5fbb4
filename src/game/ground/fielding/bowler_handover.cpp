// The bowler giving way to the bowler's-end fielder at a ball on the stumps or the pads: he
// takes up the bowled appeal or the leg-before appeal, and the ground times its decision on
// the appeal from his handover.
#include "game/ground/fielding/fielded_ball.h"
#include "game/ground/fielding/ground_fielding.h"

namespace crease {

void FieldedBall::HandOverToFielder10(const FieldedBallSetup& setup, bool lbwAppeal, double now) {
  BowlerEndBall b = BowlerEndBallFor(setup);
  b.lbwAppeal = lbwAppeal;
  f10_.ResetForBall(b, setup.bowlerEndCalls);
  f10_.ShowFielder10(true, false, now);
}

void GroundFielding::BowlerHandedOver(GroundController& g) {
  const bool appealed = g.lbwAppeal;
  fielded_->HandOverToFielder10(SetupFor(g), appealed, g.Now());
  BowlerEndFielder& f10 = fielded_->fielder10();
  g.lbwAppeal = f10.lbwAppeal();
  if (appealed) g.stayStartTime = f10.stayStartTime;
  record_.handover = appealed && !f10.lbwAppeal()        ? "dropped"
                     : f10.animator().CurrentClipName() == "appeal" ? "appeal"
                                                          : f10.fielder10Action;
  if (!(g.replay() && g.replay()->replayMode())) ++totals_.handovers[record_.handover];
}

}  // namespace crease
