#pragma once
// A ball of an online room: the bowler and the delivery the room chose, the same for every
// player of the room, in place of the computer bowler's own choice.
#include <string>

#include "engine/math/vec3.h"

namespace crease {

struct RoomBall {
  std::string bowlerKind = "fast";  // "fast", "offspin", "legspin"
  std::string bowlerSide = "left";  // side of the stumps he runs in on
  std::string bowlerHand = "right";
  int angle = 0;  // the turn; the ball turns by 4 degrees a step
  int speed = 5;  // speed step 1-10
  engine::Vec3 spotL, spotR;  // where it pitches for a left- and a right-handed striker

  // The global kind number the ground is asked to bowl with: 0 fast, 1 off-spin, 2 leg-spin.
  int BowlerTypeNumber() const { return bowlerKind == "fast" ? 0 : bowlerKind == "offspin" ? 1 : 2; }
};

}  // namespace crease
