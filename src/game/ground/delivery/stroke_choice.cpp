/*
 * Chooses a stroke through a cascade in which the first match wins. The diagonal directions are
 * tested before the single ones, and within each the loft, length, line and bowler type narrow the
 * choice. The order of the tests is therefore part of the rules: moving one changes what the later
 * ones receive. ChooseStroke wraps the cascade and may replace its result with a leave.
 */
#include "game/ground/delivery/stroke_choice.h"

#include <cmath>

#include "game/ground/delivery/shot_variables.h"

namespace crease {
namespace {

StrokeChoice Pick(const StrokeSituation& s, engine::Random& random) {
  const DirectionFlags& d = s.flags;
  const float L = s.spotLength;
  const float o = s.line;
  const bool P = d.power;
  const std::string& K = s.bowlerType;

  if (d.off && d.up) {
    if (L < 13.5f) return {"bt6LateCut"};
    if (o >= 0.5f) return {"lateCutLowHeight"};
    if (K == "spin") return {"reverseSweepSlowBall"};
    return {"bt6ReverseSweep"};
  }
  if (d.off && d.down) {
    if (P) {
      if (o >= 0.65f) return {"PitchlineLite_LoftedSquareDrive"};
      if (o >= 0.45f) return {"PitchlineLite_LassoShot"};
      return {"loftOffSide"};
    }
    // A line of 0.5 gives the back-foot punch at length 12.5, but at length 14 it falls to the
    // next test and gives the inside-out drive.
    if (o >= 0.5f && L < 13) return {"PitchlineLite_BackFootPunch"};
    if (o > 0.3f) return {"insideOutCoverDrive"};
    return {"bt6CoverDrive"};
  }
  if (d.leg && d.up) {
    // A draw below 7 from the range 0 to 10 picks the hook.
    if (L < 12) return {random.Range(0.0f, 10.0f) < 7 ? "bt6HookShot" : "lowPullShot"};
    if (L <= 15 && K == "fast" && P) return {"PitchlineLite_Paddlescoop"};
    if (o >= 0.5f && L <= 15) return {"PitchlineLite_Switchflick_Shot"};
    if (L <= 15 && !P) return {"PitchlineLite_LegGlanceNew"};
    if (L >= 15 && P) return {"legGlanceYorkerLength"};
    if (L >= 15) return {"PitchlineLite_YorkerLegGlanceNew"};
    // Lofted fine leg-side stroke off a good length: the medium bowler's glance, and the
    // same for a spinner (the table gives none for that case).
    return {"bt6LegGlance"};
  }
  if (d.leg && d.down) {
    if (P) return {L >= 15.8f ? "PitchlineLite_HelicopterShot" : "loftLegSide"};
    if (L > 13) return {"bt6OnDrive"};
    if (K == "spin") return {"runDownOnDrive"};
    return {"backFootOnDrive"};
  }
  if (d.leg) {
    if (P && L > 15 && K == "spin") return {"lowHookShot"};
    if (o >= 0.6f) return {"powerfulSweepShot"};
    if (L < 13) return {"lowPullShot"};
    if (L >= 15) return {"legGlanceYorkerLength", true};
    return {"bt6LegGlance", true};
  }
  if (d.off && !d.down) {  // off alone (off + up was taken above)
    if (o <= 0.3f && !P) return {L < 14 ? "lateSquareDrive" : "frontFootOffDrive"};
    if (L < 13) return {"bt6SquareCut"};
    if (o > 0.8f) return {"frontFootOffDrive"};
    return {L >= 15 ? "frontFootOffDrive" : "lateSquareDrive"};
  }
  if (d.down) {
    if (P) {
      if (o >= 0.3f) return {"straightDrivePowerShot"};
      return {L <= 14 ? "loftStraightShortBall" : "loftStraight"};
    }
    if (o < 0.3f || L > 14.5f) return {"bt6StraightDrive"};
    return {"backFootStraightDrive"};
  }
  // Reached with no direction, or with up alone; loft makes no difference here.
  if (L >= 15) return {std::fabs(s.creaseX) > 0.6f ? "frontFootOffSideDefense" : "bt6Defense"};
  return {"backFootDefenseHighBall"};
}

}  // namespace

StrokeChoice ChooseStroke(const StrokeSituation& s, engine::Random& random) {
  StrokeChoice c = Pick(s, random);
  // The override comes after Pick, so a hook's random draw is made even when the ball is then
  // left.
  if (s.computerBats && s.line < -0.6f) c = {kLeaveStroke, false};
  return c;
}

// The left-hander's value is the right-hander's with its sign turned. With the striker at 0.2, his
// start at 0 and the ball crossing at -0.3, a right-hander gets 0.5 and a left-hander -0.5.
float LineRelativeToStriker(bool rightHanded, float strikerX, float batsmanInitXPos,
                            float creaseX) {
  return rightHanded ? (strikerX - batsmanInitXPos) - creaseX
                     : (batsmanInitXPos - strikerX) + creaseX;
}

}  // namespace crease
