#pragma once
// Which stroke the batsman plays: from the direction he gave (up/down/off/leg and loft), the
// length and line of the ball and the bowler's kind.
#include <string>

#include "engine/random.h"

namespace crease {

struct DirectionFlags {
  bool up = false;    // behind square
  bool down = false;  // in front of square
  bool off = false;   // the batsman's off side
  bool leg = false;   // the batsman's leg side
  bool power = false; // lofted
  bool operator==(const DirectionFlags&) const = default;
};

struct StrokeSituation {
  DirectionFlags flags;
  float spotLength = 0;   // L: release point to bowling spot; larger is fuller
  float line = 0;         // o: how far outside his off side the ball passes (negative: leg)
  float creaseX = 0;      // x where the ball crosses the batting crease
  std::string bowlerType; // "fast", "medium", "spin"
  bool computerBats = false;
};

struct StrokeChoice {
  std::string stroke;
  bool squareLegGlance = false;
};

// `random` is drawn from only for the short-ball hook (leg + up, L < 12).
StrokeChoice ChooseStroke(const StrokeSituation& s, engine::Random& random);

// The line o relative to the striker (positive: outside his off side).
float LineRelativeToStriker(bool rightHanded, float strikerX, float batsmanInitXPos,
                            float creaseX);

}  // namespace crease
