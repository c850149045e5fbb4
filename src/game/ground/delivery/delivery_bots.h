#pragma once
// Bots for the player's side. They watch the ground the way a player watches the screen and
// press the same keys and pointer a player would, through the input source, so the ground
// cannot tell them from a person. Their skill (0 to 1) sets how far their timing strays.
#include <cstdint>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/random.h"
#include "engine/time/game_clock.h"
#include "game/ground/delivery/ground_controller.h"

namespace crease {

// A normal draw with mean 0 and this spread (sum of uniforms, so it stays on engine::Random).
float NormalDraw(engine::Random& random, float sigma);

class BattingBot : public engine::InputSource {
 public:
  // The bot aims to press S when the ball is this far down the pitch (z).
  static constexpr float kAimZ = 3.0f;

  BattingBot(const GroundController& ground, const engine::GameClock& clock, uint64_t seed,
             float skill);
  void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;

  // Seconds between the bot's press and its aim on the current ball (signed).
  float pressError() const { return error_; }
  static float TimingSpread(float skill) { return 0.02f + 0.2f * (1 - skill); }

 private:
  // Seconds after the release at which the bot aims its press for the stroke `flags` play.
  static float AimSeconds(const GroundController& g, const DirectionFlags& flags, engine::Random random);

  const GroundController& ground_;
  const engine::GameClock& clock_;
  uint64_t seed_;
  float skill_;
  uint64_t ball_ = ~0ull;  // the delivery being played
  bool decided_ = false, pressed_ = false, released_ = true;
  double pressAt_ = 0;
  float error_ = 0;
  std::vector<engine::Key> held_;
};

class BowlingBot : public engine::InputSource {
 public:
  BowlingBot(const GroundController& ground, const engine::GameClock& clock, uint64_t seed,
             float skill);
  void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;
  // The spot x at length spotZ that sends a ball released at `release`, turning by `turn`
  // degrees at the bounce, across the line z = lineZ at x = lineX.
  // How far (m, one standard deviation) the bot's line at the crease strays from its aim.
  static float LineSpread(float skill) { return 0.14f + 0.3f * (1 - skill); }
  static float SpotForLine(const engine::Vec3& release, float spotZ, float turn, float lineZ, float lineX);

 private:
  const GroundController& ground_;
  const engine::GameClock& clock_;
  uint64_t seed_;
  float skill_;
  uint64_t ball_ = ~0ull;  // the delivery being played
  int step_ = 0;  // 0 speed, 1 second meter, 2 spot, 3 done
  double pressAt_ = -1;
  int64_t dragFrame_ = -1;
  engine::ScreenPoint drag_;
  engine::Random random_{0};
};

}  // namespace crease
