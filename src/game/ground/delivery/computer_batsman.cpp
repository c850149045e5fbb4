#include "game/ground/delivery/computer_batsman.h"

namespace crease {

bool ComputerLofts(const ComputerBattingSituation& s, engine::Random& random) {
  bool loft = false;
  const int r = random.RangeInclusive(0, 9);
  if (r <= 1 || (r >= 2 && r <= 4 && s.reqRunRate >= 6)) loft = true;
  const int n = s.difficulty == "easy" ? 20 : s.difficulty == "medium" ? 15 : s.difficulty == "hard" ? 8 : 0;
  const int u = n > 0 ? random.Range(0, n) : 0;
  if ((u == 3 || u == 7) && s.fieldersInsideRing > 6) loft = true;
  if (s.lineFreeHit) loft = true;
  return loft;
}

DirectionFlags ComputerDirection(const ComputerBattingSituation& s, engine::Random& random) {
  DirectionFlags f;
  const float x = s.creaseX;
  const float L = s.spotLength;
  auto upChance = [&] { return s.bowlerType == "fast" || random.RangeInclusive(0, 49) > 45; };
  auto legOnly = [&] { f = DirectionFlags{}; f.leg = true; };
  if (s.batsmanHand == "right") {
    if (x < -0.35f) {
      f.off = true;
      if (L > 13) f.down = true;
      if (L < 13 && random.RangeInclusive(0, 99) <= 39) legOnly();
    } else if (x < 0) {
      f.down = true;
      if (x >= -0.12f) f.leg = true;
      if (L < 13 && random.RangeInclusive(0, 99) >= 81) legOnly();
    } else {
      f.leg = true;
      if (x >= 0.3f && upChance()) f.up = true;
      if (x < 0.05f && L > 16) {
        const int p = random.RangeInclusive(0, 99);
        if (p <= 4) {
          f = DirectionFlags{};
        } else if (p >= 55) {
          f.down = true;
        }
      }
    }
  } else if (s.batsmanHand == "left") {
    if (x > 0.35f) {
      f.off = true;
      if (L > 13) f.down = true;
      if (L < 13 && random.RangeInclusive(0, 99) <= 39) legOnly();
    } else if (x > -0.15f) {
      f.down = true;
      if (x <= 0.1f) {
        f.leg = true;
        if (L < 13) f.down = false;
      }
      if (x > 0 && L < 13 && random.RangeInclusive(0, 99) >= 91) legOnly();
    } else {
      f.leg = true;
      if (x <= -0.2f && upChance()) f.up = true;
    }
  }
  return f;
}

DirectionFlags GetComputerBattingKeyInput(const ComputerBattingSituation& s,
                                          engine::Random& random) {
  const bool loft = ComputerLofts(s, random);
  DirectionFlags f = ComputerDirection(s, random);
  f.power = loft;
  return f;
}

}  // namespace crease
