/*
 * Turns the state at the moment of contact into the flight of the hit ball. BallTiming first
 * settles a direction in right-hander's terms, lets a slip edge, thin edge or top edge replace it,
 * and mirrors it for a left-hander. It then takes one branch for carry, speed and arc: defence,
 * slip, thin edge, lofted or ground stroke. The draws come in sequence from the caller's
 * generator, so adding, removing or reordering one changes the results that follow for the same
 * seed.
 */
#include "game/ground/delivery/launch.h"

#include <cmath>
#include <numbers>

namespace crease {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

bool In(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// Arc that leaves the bat at height m and first lands D away.
void ArcFromBat(Launch& l, float m) {
  // A height of zero counts as ratio 1, which avoids the division and starts the ball at the top
  // of its arc, at 270. The clamps below keep asin within its domain.
  float ratio = l.ballProjectileHeight > 0 ? m / l.ballProjectileHeight : 1.0f;
  if (ratio > 1) ratio = 1;
  if (ratio < 0) ratio = 0;
  const float phi0 = std::asin(ratio) / kDeg;
  l.ballProjectileAngle = 180 + phi0;
  // The arc ends at 360 just as the ball has covered its carry, so speed, height and a non-zero
  // carry must be set before the call. With m 0.5 and height 1, phi0 is 30 and the start 210; at
  // 25 m/s over 10 m the remaining 150 degrees take 0.4 s, or 375 degrees per second.
  l.ballProjectileAnglePerSecond =
      (180 - phi0) * l.horizontalSpeed / l.ballTimingFirstBounceDistance;
}

}  // namespace

bool IsEdgingStroke(const std::string& stroke) {
  return In(stroke, {"bt6SquareCut", "bt6LateCut", "squareDrive", "lateSquareDrive",
                     "frontFootOffDrive", "bt6OffDrive", "backFootOffDrive", "bt6CoverDrive",
                     "insideOutCoverDrive", "extraCoverDrive", "PitchlineLite_BackFootPunch"});
}

bool IsDefenceStroke(const std::string& stroke) {
  return In(stroke, {"bt6Defense", "backFootDefenseHighBall", "frontFootOffSideDefense"});
}

bool StrokeBaseDirection(const std::string& s, bool squareLegGlance, float& base,
                         float& scatter) {
  // This default is written even when the function returns false, while base is then left as the
  // caller had it.
  scatter = 15;
  if (In(s, {"bt6HookShot", "lowHookShot"})) {
    base = 20, scatter = 20;
  } else if (In(s, {"sweep", "paddleSweep"}) ||
             (!squareLegGlance && In(s, {"bt6LegGlance", "legGlanceYorkerLength"}))) {
    base = 55;
  } else if (In(s, {"bt6LegGlance", "legGlanceYorkerLength", "powerfulSweepShot"})) {
    // The two glances get here only with squareLegGlance set; otherwise the branch above has
    // already given them 55. The order of these two branches therefore matters.
    base = 15;
  } else if (s == "PitchlineLite_YorkerLegGlanceNew") {
    base = 45, scatter = 10;
  } else if (s == "PitchlineLite_Paddlescoop") {
    base = 67.5f, scatter = 10;
  } else if (In(s, {"bt6LateCut", "bt6ReverseSweep", "lateCutLowHeight", "reverseSweepSlowBall"})) {
    base = 120;
  } else if (s == "bt6SquareCut") {
    base = 150;
  } else if (In(s, {"squareDrive", "lateSquareDrive", "frontFootOffDrive"})) {
    base = 180;
  } else if (In(s, {"bt6CoverDrive", "insideOutCoverDrive", "extraCoverDrive"})) {
    base = 210;
  } else if (s == "PitchlineLite_BackFootPunch") {
    base = 225;
  } else if (In(s, {"bt6OffDrive", "backFootOffDrive", "loftOffSide", "PitchlineLite_LassoShot",
                    "PitchlineLite_LoftedSquareDrive"})) {
    base = 240;
  } else if (In(s, {"bt6StraightDrive", "backFootStraightDrive", "loftStraight",
                    "loftStraightShortBall", "straightDrivePowerShot", "bt6Defense",
                    "backFootDefenseHighBall", "frontFootOffSideDefense"})) {
    base = 270;
  } else if (In(s, {"bt6OnDrive", "backFootOnDrive", "loftLegSide", "runDownOnDrive"})) {
    base = 303, scatter = 19;
  } else if (s == "PitchlineLite_HelicopterShot") {
    base = 320;
  } else if (In(s, {"pullShot", "lowPullShot"})) {
    base = 341, scatter = 19;
  } else if (s == "PitchlineLite_Switchflick_Shot") {
    base = 40, scatter = 10;
  } else {
    return false;
  }
  return true;
}

// Swaps the two sides and leaves 90 and 270 where they are: 210 becomes 330, and 330 becomes 210
// again. Adding 360 keeps the argument of fmod from going negative for directions up to 540.
float MirrorForLeftHander(float h) { return std::fmod(180 - h + 360, 360.0f); }

Launch BallTiming(const LaunchInput& in, engine::Random& random) {
  Launch l;
  const float u = in.userBats ? 1.0f : 0.0f;
  // Narrows or widens the scatter. A user with controlFactor 0.2 and matchup 1 gets 0.8 * 0.7 =
  // 0.56, so a spread of 15 shrinks to 8.4. For the computer u is 0 and only the matchup counts.
  const float c = (1 - u * in.controlFactor) * (1 - 0.3f * in.matchup);
  const float p = (1 + u * in.powerFactor) * (1 + 0.1f * in.matchup);
  const std::string& s = in.stroke;

  // 1. Direction.
  float h = in.deliveryAngle;
  float base = 0, spread = 0;
  if (s == "PitchlineLite_LegGlanceNew") {
    // This scatter goes one way only: with c at 1 the direction lies between 22.5 and 37.5.
    h = 22.5f + random.Range(0.0f, 15 * c);
  } else if (StrokeBaseDirection(s, in.squareLegGlance, base, spread)) {
    h = base + random.Range(-spread * c, spread * c);
  }

  // 2. Outside edge to the slips off a drive.
  if (In(s, {"bt6CoverDrive", "insideOutCoverDrive", "extraCoverDrive", "bt6OffDrive",
             "backFootOffDrive", "loftOffSide", "PitchlineLite_LassoShot",
             "PitchlineLite_LoftedSquareDrive", "bt6StraightDrive", "backFootStraightDrive",
             "loftStraight"})) {
    // With u at 0 about 2 draws in 100 pass 98. A user's control raises the bar: 0.01 gives 98.98,
    // and 0.03 gives 100.94, which no draw can reach.
    if (random.Range(0.0f, 100.0f) > 98 * (1 + u * in.controlFactor)) {
      l.slipShot = true;
      h = 105;
    }
  }
  // 3.
  l.ballToFineLeg = h > 40 && h < 90;

  // 4. Thin edge to the keeper, or a top edge. A stroke reaching for a ball well outside
  // the off side can take the outside of the bat; the ball then runs on along its own line,
  // turned a few degrees wider, which is where the keeper stands.
  if (!in.replay && IsEdgingStroke(s) && in.offsideGap >= kThinEdgeGap &&
      random.Range(0, 20) < (in.spinBowler ? 1 : 2) * (1 - 0.5f * in.matchup) && in.strikerToSpot > 3) {
    l.edgeCatch = true;
    // A drive can pass both edge tests. Clearing the flag matters because the slip branch below is
    // tested before the thin edge.
    l.slipShot = false;
    // The turn is added in right-hander's terms and mirrored back in step 5. For a left-hander a
    // ball at 92 becomes 88, a turn of 5 makes 93, and mirroring gives 87, so it also goes wider
    // on his off side.
    const float line = in.rightHanded ? in.deliveryAngle : MirrorForLeftHander(in.deliveryAngle);
    h = line + random.Range(kThinEdgeTurnMin, kThinEdgeTurnMax);
  } else if (in.topEdge && in.powerShot && In(s, {"bt6HookShot", "bt6SquareCut", "pullShot"})) {
    l.slipShot = false;
    // Four times in ten the ball goes to 50-79, otherwise to 95-124, so a top edge does not fly
    // along 80-94.
    h = random.Chance(0.4f) ? static_cast<float>(random.RangeInclusive(50, 79))
                            : static_cast<float>(random.RangeInclusive(95, 124));
  }

  // 5.
  if (!in.rightHanded) h = MirrorForLeftHander(h);
  l.ballAngle = h;

  // 6. Carry, speed and arc.
  const float m = std::max(in.ballBatMeetingHeight, 0.05f);
  // Defence is tested first, so a power shot flag does not loft it. Starting at 270 with the
  // height equal to m, the ball only falls: m 0.3 gives a carry of 0.9 m. The floor on m keeps
  // that divisor above zero.
  if (IsDefenceStroke(s)) {
    l.ballTimingFirstBounceDistance = 3 * m;
    l.horizontalSpeed = 5.0f + static_cast<float>(random.RangeInclusive(-1, 0));
    l.ballProjectileAngle = 270;
    l.ballProjectileHeight = m;
    l.ballProjectileAnglePerSecond = 90 * l.horizontalSpeed / l.ballTimingFirstBounceDistance;
    return l;
  }
  // Tested before powerShot, so a lofted drive that is edged to slip gets this fixed carry and is
  // not marked lofted.
  if (l.slipShot) {
    l.ballTimingFirstBounceDistance = 19;
    l.horizontalSpeed = 20 + random.Range(0.0f, 4.0f);
    l.ballProjectileHeight = static_cast<float>(random.RangeInclusive(2, 3));
    ArcFromBat(l, m);
    return l;
  }
  if (l.edgeCatch && !in.powerShot) {
    // A thin edge carries low and quick to the keeper, who takes it from here; the thinnest
    // die before him and are taken on the bounce.
    l.ballTimingFirstBounceDistance = in.toKeeper * random.Range(kThinEdgeCarryMin, kThinEdgeCarryMax);
    l.horizontalSpeed = 0.9f * 18;
    l.ballProjectileHeight = std::max(m, 0.6f);
    ArcFromBat(l, m);
    return l;
  }
  if (in.powerShot) {
    l.lofted = true;
    float D, v;
    if (in.confidenceRule && in.userBats) {
      // With confidence 5, p 1 and a draw of 27 the carry is 47 m at a speed of 20.
      D = p * (4 * in.confidence + static_cast<float>(random.RangeInclusive(25, 29)));
      v = in.confidence + 15;
    } else {
      D = p * (60 + static_cast<float>(random.RangeInclusive(-15, 29)));
      v = 20 + static_cast<float>(random.RangeInclusive(1, 5));
    }
    // p is applied a second time here: at 1.1 the extra factor is 0.99, so a strong batsman almost
    // makes up for the loss.
    if (in.hard && in.userBats && !l.edgeCatch) D *= 0.9f * p;
    if (In(s, {"bt6LateCut", "lateCutLowHeight", "bt6ReverseSweep"})) {
      D *= 0.25f * p;
      v = 18 + static_cast<float>(random.RangeInclusive(0, 4));
    }
    float H;
    if (in.topEdge && !in.replay) {
      v = 11;
      // Replaces the speed chosen above and halves the carry before the height is taken from it:
      // 60 m with p 1 becomes 30 m, rising 10 or 15 m.
      D *= 0.5f * p;
      H = D / static_cast<float>(random.RangeInclusive(2, 3));
    } else if (!l.edgeCatch) {
      H = D / static_cast<float>(random.RangeInclusive(5, 7));
    } else {
      H = std::max(m, 0.6f);
    }
    l.ballTimingFirstBounceDistance = D;
    l.horizontalSpeed = v;
    // The peak may not be lower than the point of contact, or the arc could not start at m.
    l.ballProjectileHeight = std::max(H, m);
    ArcFromBat(l, m);
    return l;
  }
  // Ground stroke.
  if (!(h > 250 && h < 290)) {
    l.horizontalSpeed = m < 0.5f ? 15 + static_cast<float>(random.RangeInclusive(0, 9)) : 25.0f;
    // A peak of twice m makes the ratio one half, so these strokes leave the bat at 210, still
    // rising.
    l.ballProjectileHeight = 2 * m;
    l.ballTimingFirstBounceDistance = 20 * m * p;
    ArcFromBat(l, m);
  } else {
    // Within 20 degrees of 270 the ball leaves level and drops: m 0.3 with p 1 carries 3 m. The
    // range is symmetric about 270, so mirroring does not change which strokes land here.
    l.horizontalSpeed = 15 + static_cast<float>(random.RangeInclusive(0, 9));
    l.ballProjectileHeight = m;
    l.ballTimingFirstBounceDistance = 10 * m * p;
    l.ballProjectileAngle = 270;
    l.ballProjectileAnglePerSecond = 90 * l.horizontalSpeed / l.ballTimingFirstBounceDistance;
  }
  return l;
}

}  // namespace crease
