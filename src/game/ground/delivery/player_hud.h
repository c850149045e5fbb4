#pragma once
// What the heads-up display shows of the player's controls on the ground, read from the
// ground as it stands: whether the player bats or bowls, the bowling meters (speed arrow,
// then the swing or spin indicator), the pitching-spot marker he places, the loft button,
// the side of the wicket, and the hints for the keys that act now. Reading it changes nothing.
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "game/ground/delivery/ground_controller.h"

namespace crease {

struct BowlingMetersView {
  bool shown = false;     // the player's meters run, or have just been locked for this ball
  int step = 0;           // 0 speed arrow running, 1 swing or spin running, 2 both locked
  bool spin = false;      // the second meter is the spin indicator (else the swing indicator)
  float arrowX = 0;       // the speed arrow, -58 to +58
  int speedStep = 0;      // the speed step once locked (0 before)
  bool overstep = false;  // the arrow stands beyond the no-ball mark
  int swingStep = 2;      // the swing indicator's step 0-4 (2 = none)
  float spinAngle = 0;    // the spin indicator's angle, degrees
  int spinEndAngle = 0;   // the spin meter's far angle
};

struct PitchingSpotView {
  bool shown = false;
  bool movable = false;   // the player may still drag it (until S fixes it or the ball is let go)
  engine::Vec3 position;  // on the pitch, world metres
};

// The run and cancel calls open to the player (the running side knows them).
struct RunCallsView {
  bool runOffered = false;     // C calls a run now
  bool cancelOffered = false;  // a run is under way: D sends the batsmen back
};

struct PlayerHud {
  bool playerBats = false, playerBowls = false;
  BowlingMetersView meters;
  PitchingSpotView spot;
  bool loft = false;             // the loft button is on (Space)
  bool strikerCanMove = false;   // he may step across (arrows or a sideways drag)
  std::string bowlerSide;        // "left" or "right"
  std::string sideChangeText;    // "Bowling over the wicket" / "Bowling round the wicket"
  RunCallsView runs;
  std::vector<std::string> hints;
};

PlayerHud ReadPlayerHud(const GroundController& ground, RunCallsView runs = {});

}  // namespace crease
