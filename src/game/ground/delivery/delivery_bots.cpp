#include "game/ground/delivery/delivery_bots.h"

#include <cmath>

#include "game/ground/delivery/ball_flight.h"
#include "game/ground/delivery/bowling_controls.h"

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
      down = !up && L > 13.5f;
    }
    const bool loft = random.Chance(0.2f);
    auto press = [&](engine::Key k) {
      out.push_back(engine::InputEvent::KeyDown(k));
      held_.push_back(k);
    };
    if (up) press(engine::Key::Up);
    if (down) press(engine::Key::Down);
    if (off) press(rh ? engine::Key::Left : engine::Key::Right);
    if (leg) press(rh ? engine::Key::Right : engine::Key::Left);
    if (loft) press(engine::Key::A);
    // Aim: the moment the ball reaches kAimZ, then the skill's error.
    const float h = g.flight.ballAngle * 3.14159265f / 180;
    const float travel = (kAimZ - g.BallPosition().z) / std::max(0.1f, std::sin(h));
    error_ = NormalDraw(random, TimingSpread(skill_));
    pressAt_ = g.ballReleasedTime + travel / g.flight.horizontalSpeed + error_;
  }
  if (!pressed_) {
    if (g.NextStepTime() >= pressAt_) {
      out.push_back(engine::InputEvent::KeyDown(engine::Key::S));
      pressed_ = true;
      released_ = false;
    }
  }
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
      // Stop the arrow on its way up at a speed step of 6 to 8, with the skill's error.
      const float target = random_.Range(5.0f, 36.0f);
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
