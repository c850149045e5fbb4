/*
 * Reduces a swipe or the held keys to one set of direction flags. A swipe angle is first sorted
 * into a 45-degree sector and the sector then into flags; keys skip the sector step.
 */
#include "game/ground/delivery/batting_input.h"

#include <cmath>

namespace crease {

int SwipeSector(float a) {
  // Tested before the wrap, so 0 gives 5 while 360 wraps to 0 and gives 7.
  if (a == 0) return 5;
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360;
  if (a >= 337.5f || a < 22.5f) return 7;
  if (a < 67.5f) return 6;
  if (a < 112.5f) return 5;
  if (a < 157.5f) return 4;
  if (a < 202.5f) return 3;
  if (a < 247.5f) return 2;
  if (a < 292.5f) return 1;
  return 8;
}

DirectionFlags SectorFlags(int sector, bool isPower, bool rightHanded) {
  DirectionFlags f;
  f.power = isPower;
  switch (sector) {
    case 1: f.down = true; break;
    case 2: f.down = f.off = true; break;
    case 3: f.off = true; break;
    case 4: f.up = f.off = true; break;
    case 6: f.up = f.leg = true; break;
    case 7: f.leg = true; break;
    case 8: f.leg = f.down = true; break;
    default: break;  // 5: defence
  }
  // The cases above are a right-hander's; sector 3 sets off, which becomes leg here for a
  // left-hander.
  if (!rightHanded) std::swap(f.off, f.leg);
  return f;
}

DirectionFlags KeyboardFlags(const engine::Input& input, bool rightHanded) {
  DirectionFlags f;
  f.up = input.GetKey(engine::Key::Up);
  f.down = input.GetKey(engine::Key::Down);
  const bool left = input.GetKey(engine::Key::Left), right = input.GetKey(engine::Key::Right);
  f.off = rightHanded ? left : right;
  f.leg = rightHanded ? right : left;
  f.power = input.GetKey(engine::Key::A);
  return f;
}

}  // namespace crease
