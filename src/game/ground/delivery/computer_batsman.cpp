/*
 * Decides the computer's stroke keys in two independent parts: ComputerLofts rolls against the
 * chance from LoftChance, and ComputerDirection maps the ball's line and length to direction
 * flags. GetComputerBattingKeyInput joins them. Both parts draw from the same random stream, so
 * adding or reordering draws changes the later decisions for a given seed.
 */
#include "game/ground/delivery/computer_batsman.h"

#include <algorithm>
#include <cmath>

namespace crease {

float LoftChance(const ComputerBattingSituation& s) {
  const int overs = std::max(1, s.oversInInnings);
  const int over = overs - std::max(0, s.oversLeft);  // overs completed
  const int powerplay = static_cast<int>(std::lround(0.3 * overs));
  const int death = overs - static_cast<int>(std::lround(0.25 * overs));
  // For 20 overs the bounds are 6 and 15: 0.12 before six completed overs, 0.14 up to fifteen,
  // then 0.45.
  float chance = over < powerplay ? 0.12f : over < death ? 0.14f : 0.45f;
  // Wickets in hand: with the tail in he guards his end unless the overs are running out.
  const int inHand = 10 - s.wicketsLost;
  if (over < death && inHand <= 4) chance *= 0.6f;
  if (s.newPartnership && s.wicketsLost >= 2 && over < death) chance *= 0.65f;
  // A rating of 50 leaves the chance unchanged; 0 scales it by 0.7 and 100 by 1.3.
  chance *= 0.7f + 0.6f * std::clamp(s.batsmanRating, 0, 100) / 100.0f;
  if (s.chasing && s.oversLeft > 0) {
    // The rate asked against what the side can make: ease off when it is within reach.
    const float asked = s.reqRunRate;
    chance *= asked >= 12 ? 1.7f : asked >= 10 ? 1.3f : asked >= 8 ? 1.0f : asked >= 6 ? 0.8f : 0.55f;
  }
  // Both limits can be reached: 0.45 * 1.3 * 1.7 is about 0.99 and is cut to 0.9.
  return std::clamp(chance, 0.02f, 0.9f);
}

bool ComputerLofts(const ComputerBattingSituation& s, engine::Random& random) {
  bool loft = false;
  const int r = random.RangeInclusive(0, 999);
  if (r < static_cast<int>(1000 * LoftChance(s))) loft = true;
  const int n = s.difficulty == "easy" ? 20 : s.difficulty == "medium" ? 15 : s.difficulty == "hard" ? 8 : 0;
  // An unlisted difficulty makes no draw, and u = 0 can never match the 3 or 7 below.
  const int u = n > 0 ? random.Range(0, n) : 0;
  if ((u == 3 || u == 7) && s.fieldersInsideRing > 6) loft = true;
  if (s.lineFreeHit) loft = true;
  return loft;
}

DirectionFlags ComputerDirection(const ComputerBattingSituation& s, engine::Random& random) {
  DirectionFlags f;
  const float x = s.creaseX;
  const float L = s.spotLength;
  // Fast bowling passes without a draw; otherwise 46 to 49 out of 0 to 49 pass, 8 in 100.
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
        // Five in 100 clear every direction, 45 add down and the other 50 stay leg only.
        if (p <= 4) {
          f = DirectionFlags{};
        } else if (p >= 55) {
          f.down = true;
        }
      }
    }
  } else if (s.batsmanHand == "left") {
    // The sides are reversed for a left-hander, but the bounds and chances are not an exact
    // mirror, so the two branches cannot simply be merged by negating x.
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
