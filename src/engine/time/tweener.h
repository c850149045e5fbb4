#pragma once
// Value tweens: move, rotate and scale (Vec3) and fade (float), eased, after an optional
// delay, on the game clock or the real clock, with a completion call. A tween writes through a
// TweenTarget, so scene objects and UI elements can be tweened without this module knowing
// their types; the target's key is what StopTarget matches, and an object stops its tweens
// before it goes away. Rotations are Euler angles in degrees, blended component by component.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/time/easing.h"
#include "engine/time/game_clock.h"
#include "engine/time/owner_key.h"

namespace engine {

enum class TweenKind : std::uint8_t { Move, Rotate, Scale, Fade };

// Stopping either leaves the value where the tween had got to, or writes the end value at
// once and runs the completion call as if the tween had finished.
enum class StopMode : std::uint8_t { InPlace, JumpToEnd };

template <class T>
struct TweenTarget {
  OwnerKey key;
  std::function<T()> get;  // read when the tween starts; may be empty if a start value is given
  std::function<void(const T&)> set;
};

// A plain value as a target; its key is its address unless another key is given (for example
// the object that owns the value).
TweenTarget<Vec3> TargetOf(Vec3& value, OwnerKey key = {});
TweenTarget<float> TargetOf(float& value, OwnerKey key = {});

struct TweenOptions {
  double delay = 0;  // seconds on the tween's clock before it starts
  Ease ease = Ease::Linear;
  TimeBase time = TimeBase::Game;
  std::function<void()> onComplete = nullptr;  // runs once, after the end value is written
};

struct TweenHandle {
  std::uint64_t id = 0;  // 0: no tween
  constexpr explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const TweenHandle&) const = default;
};

class Tweener {
 public:
  explicit Tweener(const GameClock& clock) : clock_(clock) {}
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // From the value the target has when the tween starts (after its delay) to `to`. Throw
  // std::invalid_argument for a negative or non-finite duration or delay, or a target that
  // cannot be written (or read, when no start value is given).
  TweenHandle Move(TweenTarget<Vec3> target, Vec3 to, double duration, TweenOptions options = {});
  TweenHandle Rotate(TweenTarget<Vec3> target, Vec3 to, double duration, TweenOptions options = {});
  TweenHandle Scale(TweenTarget<Vec3> target, Vec3 to, double duration, TweenOptions options = {});
  TweenHandle Fade(TweenTarget<float> target, float to, double duration, TweenOptions options = {});
  // The same from a given start value, written when the tween starts.
  TweenHandle Move(TweenTarget<Vec3> target, Vec3 from, Vec3 to, double duration,
                   TweenOptions options = {});
  TweenHandle Rotate(TweenTarget<Vec3> target, Vec3 from, Vec3 to, double duration,
                     TweenOptions options = {});
  TweenHandle Scale(TweenTarget<Vec3> target, Vec3 from, Vec3 to, double duration,
                    TweenOptions options = {});
  TweenHandle Fade(TweenTarget<float> target, float from, float to, double duration,
                   TweenOptions options = {});

  // Stop a tween, the target's tweens (of one kind, or all), or every tween; they return how
  // many they stopped.
  bool Stop(TweenHandle handle, StopMode mode = StopMode::InPlace);
  std::size_t StopTarget(OwnerKey key, StopMode mode = StopMode::InPlace);
  std::size_t StopTarget(OwnerKey key, TweenKind kind, StopMode mode = StopMode::InPlace);
  std::size_t StopAll(StopMode mode = StopMode::InPlace);

  // A tween waiting out its delay counts as running.
  bool IsRunning(TweenHandle handle) const;
  bool IsTweening(OwnerKey key) const;
  std::size_t RunningCount() const;

  // Advances every tween to the current time of its clock. Called once per step by the frame
  // loop. Tweens started from a completion call begin on the next Update.
  void Update();

 private:
  struct Tween {
    std::uint64_t id = 0;
    TweenKind kind = TweenKind::Move;
    OwnerKey key;
    TimeBase base = TimeBase::Game;
    Ease ease = Ease::Linear;
    double start = 0;  // on its clock, after the delay
    double duration = 0;
    bool hasFrom = false;
    bool started = false;
    bool alive = true;
    Vec3 from, to;  // a fade uses x only
    std::function<Vec3()> getVec;
    std::function<void(const Vec3&)> setVec;
    std::function<float()> getFloat;
    std::function<void(const float&)> setFloat;
    std::function<void()> onComplete;
  };
  struct UpdateScope;

  TweenHandle AddVec(TweenKind kind, TweenTarget<Vec3>&& target, const Vec3* from, Vec3 to,
                     double duration, TweenOptions&& options);
  TweenHandle AddFloat(TweenTarget<float>&& target, const float* from, float to, double duration,
                       TweenOptions&& options);
  TweenHandle Add(Tween&& tween, double delay, double duration);
  void Write(Tween& tween, float blend);
  void WriteEnd(Tween& tween);
  void Finish(Tween& tween);
  template <class Match>
  std::size_t StopWhere(Match match, StopMode mode);
  void Compact();

  const GameClock& clock_;
  std::vector<Tween> active_;
  std::vector<Tween> added_;  // started while Update runs; joins active_ after it
  std::uint64_t nextId_ = 1;
  bool updating_ = false;
};

}  // namespace engine
