/*
 * Builds one display snapshot from the ground controller. The two roles, the bowler's side and the
 * loft state are copied whether or not a ball is active, while the runs, the meters and the hints
 * are filled only while one is. The hints are chosen from the meters, spot and run calls already
 * placed in the snapshot, so those have to be read first.
 */
#include "game/ground/delivery/player_hud.h"

#include "game/ground/delivery/delivery_faults.h"

namespace crease {

PlayerHud ReadPlayerHud(const GroundController& g, RunCallsView runs) {
  PlayerHud hud;
  const bool active = g.BallActive();
  hud.playerBats = g.battingBy == "user";
  hud.playerBowls = g.bowlingBy == "user";
  hud.bowlerSide = g.bowlerSide;
  hud.sideChangeText = g.sideChangeText;
  hud.loft = g.loftButton;
  hud.strikerCanMove = hud.playerBats && g.batsmanCanMoveLeftRight;
  if (hud.playerBats && active) hud.runs = runs;
  const double now = g.Now();
  const BowlingControls& meters = g.bowlingControls();
  // While the player is not bowling, or no ball is active, the meters keep their defaults: shown
  // is false and swingStep is 2, no swing.
  if (hud.playerBowls && active) {
    BowlingMetersView& m = hud.meters;
    m.shown = g.BowlingMetersWaiting();
    m.step = meters.action;
    m.spin = meters.spin();
    m.arrowX = meters.ArrowShown(now);
    // The speed is passed on once action has moved past 0; until then the arrow is still running
    // and the step reads 0.
    m.speedStep = meters.action > 0 ? meters.currentSpeed : 0;
    m.overstep = ArrowOversteps(m.arrowX);
    m.swingStep = meters.SwingStepShown(now);
    m.spinAngle = meters.SpinIndicatorShown(now);
    m.spinEndAngle = meters.endAngle;
  }
  const engine::SceneObject* marker = g.ground().bowlingSpotGO;
  hud.spot.shown = active && marker->visible() && g.action >= 2;
  hud.spot.movable = hud.playerBowls && g.userBowlerCanMoveBowlingSpot && !g.userBowlingSpotSelected;
  hud.spot.position = marker->Position();

  // Without an active ball the hint list stays empty, even of the pause key.
  if (!active) return hud;
  std::vector<std::string>& h = hud.hints;
  if (hud.playerBowls) {
    if (hud.meters.shown && meters.action == 0) {
      h.push_back("S or tap: stop the speed arrow");
      if (!meters.spin()) h.push_back("A: step the swing");
      h.push_back(g.bowlerSide == "left" ? "Right: bowl from the other side" : "Left: bowl from the other side");
    } else if (hud.meters.shown && meters.action == 1) {
      h.push_back(meters.spin() ? "S or tap: stop the spin" : "S or tap: stop the swing");
      if (!meters.spin()) h.push_back("A: step the swing");
    } else if (hud.spot.movable) {
      h.push_back("Drag: move the pitching spot");
      h.push_back("S: fix the spot");
    }
  } else if (hud.playerBats) {
    if (g.action <= 3) {
      if (hud.strikerCanMove) h.push_back("Left / Right or drag: step across");
      h.push_back("Arrows: the stroke's direction");
      h.push_back(hud.loft ? "Space: loft off" : "A held or Space: loft");
      if (g.action == 3) h.push_back("S or swipe: play the stroke");
    } else {
      if (hud.runs.runOffered) h.push_back("C: run");
      if (hud.runs.cancelOffered) h.push_back("D: go back");
    }
  }
  h.push_back("Escape: pause");
  return hud;
}

}  // namespace crease
