#include "game/ground/delivery/delivery_bots.h"

#include <algorithm>
#include <cmath>

#include "game/ground/delivery/ball_flight.h"
#include "game/ground/delivery/bowling_controls.h"
#include "game/ground/delivery/delivery_faults.h"
#include "game/ground/delivery/shot_timing.h"
#include "game/ground/delivery/shot_variables.h"
#include "game/ground/delivery/stroke_choice.h"

namespace crease {

float NormalDraw(engine::Random& random, float sigma) {
  float sum = 0;
  for (int i = 0; i < 12; ++i) sum += random.Value();
  return (sum - 6) * sigma;
}

BattingBot::BattingBot(const GroundController& ground, const engine::GameClock& clock,
                       uint64_t seed, float skill)
    : ground_(ground), clock_(clock), seed_(seed), skill_(skill) {}

void BattingBot::Poll(int64_t, std::vector<engine::InputEvent>& out) {
  const GroundController& g = ground_;
  if (g.deliveryKey() != ball_) {  // a new ball: let go of everything
    for (engine::Key k : held_) out.push_back(engine::InputEvent::KeyUp(k));
    held_.clear();
    ball_ = g.deliveryKey();
    decided_ = pressed_ = false;
  }
  if (!released_) {
    out.push_back(engine::InputEvent::KeyUp(engine::Key::S));
    released_ = true;
  }
  if (g.action != 3 || g.ballStatus != "bowling") return;
  if (!decided_) {
    decided_ = true;
    engine::Random random = engine::Random::Stream(seed_, {0xb07ull, ball_});
    const bool rh = g.currentBatsmanHand != "left";
    // What the player sees: where the ball is heading and how full it is.
    const float x = (rh ? 1 : -1) * g.ground().ballSpotAtCreaseLine->Position().x;
    const float L = g.flight.ballSpotLength;
    bool off = false, leg = false, up = false, down = false;
    if (x < -0.3f) {
      off = true;
      down = L > 13.5f;
    } else if (x < 0.0f) {
      down = true;
    } else {
      leg = true;
      up = L < 12;
      // Only a ball well up is driven to leg; the rest are glanced off the pads.
      down = !up && L > 15;
    }
    // He goes over the top as the computer's batsmen do: a ball in five, every other ball
    // when the chase needs six an over or more, and always on a free hit.
    const bool loft = random.Chance(g.setup().reqRunRate >= 6 ? 0.5f : 0.2f) || g.lineFreeHit;
    auto press = [&](engine::Key k) {
      out.push_back(engine::InputEvent::KeyDown(k));
      held_.push_back(k);
    };
    if (up) press(engine::Key::Up);
    if (down) press(engine::Key::Down);
    if (off) press(rh ? engine::Key::Left : engine::Key::Right);
    if (leg) press(rh ? engine::Key::Right : engine::Key::Left);
    if (loft) press(engine::Key::A);
    // Aim: the middle of the time in which a press plays the stroke cleanly, then the
    // skill's error.
    error_ = NormalDraw(random, TimingSpread(skill_));
    pressAt_ = g.ballReleasedTime + AimSeconds(g, {up, down, off, leg, loft}, random) + error_;
  }
  if (!pressed_) {
    if (g.NextStepTime() >= pressAt_) {
      out.push_back(engine::InputEvent::KeyDown(engine::Key::S));
      pressed_ = true;
      released_ = false;
    }
  }
}

float BattingBot::AimSeconds(const GroundController& g, const DirectionFlags& flags, engine::Random random) {
  const float v = std::max(1.0f, g.flight.horizontalSpeed);
  const float h = g.flight.ballAngle * 3.14159265f / 180;
  const float along = std::max(0.1f, std::sin(h));  // z gained per metre of the ball's travel
  const engine::Vec3 release = g.ground().ballOriginGO->Position(), ball = g.BallPosition();
  const float fromRelease = std::hypot(ball.x - release.x, ball.z - release.z);
  auto secondsToZ = [&](float z) { return (fromRelease + (z - ball.z) / along) / v; };
  const float fallback = secondsToZ(kAimZ);
  // The stroke the keys will play, as the ground will choose it.
  StrokeSituation s;
  s.flags = flags;
  s.spotLength = g.flight.ballSpotLength;
  s.creaseX = g.ground().ballSpotAtCreaseLine->Position().x;
  s.line = LineRelativeToStriker(g.currentBatsmanHand != "left", g.ground().striker->Position().x,
                                 g.batsmanInitXPos, s.creaseX);
  s.bowlerType = g.currentBowlerType;
  const std::string stroke = ChooseStroke(s, random).stroke;
  if (!ShotVariables::HasStroke(stroke)) return fallback;
  // A press from the moment the stroke can be played is timed by the ground; the latest
  // clean one still lets the clip, at its fastest, bring the bat round in time.
  const ShotTiming t = ComputeShotTiming(stroke, v);
  const float open = secondsToZ(g.ground().shotActivationMinLimit->Position().z);
  const float last = (t.optimalShotLength - v * t.batReachingTimeForOptimalShotLength / kMaxStrokeClipSpeed) / v;
  if (!(last > open)) return fallback;
  return (open + last) / 2;
}

float BowlingBot::SpotForLine(const engine::Vec3& release, float spotZ, float turn, float lineZ,
                              float lineX) {
  // The line through the spot depends on the spot: a few steps of fixed-point iteration
  // settle it well within a centimetre.
  float x = lineX;
  for (int i = 0; i < 6; ++i) {
    const engine::Vec3 spot{x, 0, spotZ};
    const float crossing = PredictCrossingX(release, spot, AngleBetween(release, spot), turn, lineZ);
    x += lineX - crossing;
  }
  return x;
}

BowlingBot::BowlingBot(const GroundController& ground, const engine::GameClock& clock,
                       uint64_t seed, float skill)
    : ground_(ground), clock_(clock), seed_(seed), skill_(skill) {}

void BowlingBot::Poll(int64_t frame, std::vector<engine::InputEvent>& out) {
  const GroundController& g = ground_;
  if (g.deliveryKey() != ball_) {
    ball_ = g.deliveryKey();
    step_ = 0;
    pressAt_ = -1;
    dragFrame_ = -1;
    random_ = engine::Random::Stream(seed_, {0xb0b1ull, ball_});
  }
  const BowlingControls& c = const_cast<GroundController&>(g).bowlingControls();
  const float spread = 0.02f + 0.15f * (1 - skill_);
  const double now = g.NextStepTime();  // the ground clock the meters run on
  if (dragFrame_ >= 0 && frame == dragFrame_ + 1) {
    out.push_back(engine::InputEvent::PointerMove({drag_.x, drag_.y}));
    return;
  }
  if (dragFrame_ >= 0 && frame == dragFrame_ + 2) {
    out.push_back(engine::InputEvent::ButtonUp(engine::MouseButton::Left, drag_));
    out.push_back(engine::InputEvent::KeyDown(engine::Key::S));  // fix the spot
    step_ = 3;
    return;
  }
  if (step_ == 3 && frame == dragFrame_ + 3) {
    out.push_back(engine::InputEvent::KeyUp(engine::Key::S));
    return;
  }
  if (g.action == -1 && c.action == 0 && step_ == 0) {
    if (pressAt_ < 0) {
      // Stop the arrow on its way up at a speed step of up to 7, short of the overstep by
      // two and a half times the skill's error, so a steady bowler rarely oversteps.
      const float upper = std::max(5.0f, kOverstepArrowX - 2.5f * 2 * BowlingControls::kArrowHalfTravel * spread);
      const float target = random_.Range(5.0f, upper);
      pressAt_ = c.meterStartTime() + (target + BowlingControls::kArrowHalfTravel) /
                                          (2 * BowlingControls::kArrowHalfTravel) +
                 NormalDraw(random_, spread);
      if (pressAt_ < c.meterStartTime() + 0.05) pressAt_ = c.meterStartTime() + 0.05;
    }
    if (now >= pressAt_) {
      out.push_back(engine::InputEvent::KeyDown(engine::Key::S));
      out.push_back(engine::InputEvent::KeyUp(engine::Key::S));
      step_ = 1;
      pressAt_ = -1;
    }
    return;
  }
  if (g.action == -1 && c.action == 1 && step_ == 1) {
    if (pressAt_ < 0) {
      pressAt_ = c.secondMeterStartTime() + 0.2 * random_.RangeInclusive(0, 4) + 0.1 +
                 NormalDraw(random_, spread / 3);
    }
    if (now >= pressAt_) {
      out.push_back(engine::InputEvent::KeyDown(engine::Key::S));
      out.push_back(engine::InputEvent::KeyUp(engine::Key::S));
      step_ = 2;
      pressAt_ = -1;
    }
    return;
  }
  if (g.action == 2 && step_ == 2 && dragFrame_ < 0) {
    // Drag the spot so the ball crosses the batting crease between just outside off stump
    // and the stumps (mirrored for a left-hander), allowing for the release side and the
    // swing or turn already chosen; the skill's error goes on the line and the length.
    const engine::Vec3 spot = g.ground().bowlingSpotGO->Position();
    const float off = g.currentBatsmanHand != "left" ? -1.0f : 1.0f;
    const float line = off * random_.Range(0.0f, 0.35f) + NormalDraw(random_, LineSpread(skill_));
    const float tz = random_.Range(3.0f, 6.0f) + NormalDraw(random_, 4 * spread);
    const bool turns = g.currentBowlerType == "spin" || g.flight.swingValue != 0;
    const float tx = SpotForLine(g.ground().ballOriginGO->Position(), tz, turns ? g.flight.spinValue : 0,
                                 g.ground().stump1Crease->Position().z, line);
    drag_ = {(tx - spot.x) / 0.02f + 400, (tz - spot.z) / 0.02f + 300};
    out.push_back(engine::InputEvent::PointerMove({400, 300}));
    out.push_back(engine::InputEvent::ButtonDown(engine::MouseButton::Left, {400, 300}));
    dragFrame_ = frame;
  }
}

}  // namespace crease
