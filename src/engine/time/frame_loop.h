#pragma once
// The fixed-step frame loop. One Step() advances the clock by one step and then runs every
// registered per-frame system, phase by phase in the order of FramePhase, and within a phase
// in the order they were added. The loop owns the clock, the delayed calls and the tweens and
// runs the latter two in their own phases; modules such as animation and contacts plug into
// their phases from outside, so this module depends on none of them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/game_clock.h"
#include "engine/time/scheduler.h"
#include "engine/time/tweener.h"

namespace engine {

enum class FramePhase : std::uint8_t {
  Input,      // read this frame's keys, pointer and touches
  Game,       // per-frame updates of the game's objects
  Scheduler,  // delayed calls that are due
  Tweens,     // value tweens
  Animation,  // clip players
  Contacts,   // colliders, triggers and their callbacks
  Late,       // what follows everything else (cameras that track moved objects)
};
inline constexpr std::size_t kFramePhaseCount = 7;

const char* FramePhaseName(FramePhase phase);

struct SystemId {
  std::uint32_t value = 0;  // 0: no system
  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const SystemId&) const = default;
};

class FrameLoop {
 public:
  using System = std::function<void(const GameClock&)>;

  struct RunResult {
    bool reached = false;     // the condition held
    std::uint64_t steps = 0;  // steps taken by this run
  };

  FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  GameClock& Clock() { return clock_; }
  const GameClock& Clock() const { return clock_; }
  Scheduler& Timers() { return scheduler_; }
  Tweener& Tweens() { return tweens_; }
  std::uint64_t Frame() const { return clock_.Frame(); }

  // A system added during a step runs from the next step; one removed during a step does not
  // run again, not even later in the same step. Throws std::invalid_argument for an empty
  // system.
  SystemId AddSystem(FramePhase phase, std::string name, System system);
  bool RemoveSystem(SystemId id);
  // "phase/name" of every system in the order a step runs them.
  std::vector<std::string> SystemOrder() const;

  // One step. Throws std::logic_error when called from inside a step.
  void Step();
  // Steps for this much real time, rounded up to whole steps (so the time scale cannot make
  // it run forever); returns the steps taken. Throws std::invalid_argument for a negative or
  // non-finite duration.
  std::uint64_t StepFor(double realSeconds);
  // Steps until `done` returns true (checked before every step) or maxSteps were taken.
  RunResult RunUntil(const std::function<bool()>& done, std::uint64_t maxSteps);

 private:
  struct Entry {
    SystemId id;
    std::string name;
    System system;
    bool removed = false;
  };

  void MergeAdded();

  GameClock clock_;
  Scheduler scheduler_{clock_};
  Tweener tweens_{clock_};
  std::vector<Entry> phases_[kFramePhaseCount];
  std::vector<std::pair<FramePhase, Entry>> added_;  // added during a step
  std::uint32_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace engine
