/*
 * Runs registered callbacks in a fixed order, one pass per clock step. The constructor registers
 * the delayed calls and the tweens as ordinary systems, so they come first in their phases. While
 * a step runs, stepping_ keeps the phase lists at their size: additions wait in added_, removals
 * only set a flag, and MergeAdded applies both when the step ends. StepFor and RunUntil are loops
 * around Step.
 */
#include "engine/time/frame_loop.h"

#include <cmath>
#include <stdexcept>

namespace engine {

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::Game: return "game";
    case FramePhase::Scheduler: return "scheduler";
    case FramePhase::Tweens: return "tweens";
    case FramePhase::Animation: return "animation";
    case FramePhase::Contacts: return "contacts";
    case FramePhase::Late: return "late";
  }
  return "?";
}

FrameLoop::FrameLoop() {
  AddSystem(FramePhase::Scheduler, "delayed calls", [this](const GameClock&) {
    scheduler_.Update();
  });
  AddSystem(FramePhase::Tweens, "tweens", [this](const GameClock&) { tweens_.Update(); });
}

SystemId FrameLoop::AddSystem(FramePhase phase, std::string name, System system) {
  if (!system) throw std::invalid_argument("frame system '" + name + "' has nothing to run");
  // The phase becomes an index into phases_, so a value cast from a number past the last phase
  // must stop here.
  if (static_cast<std::size_t>(phase) >= kFramePhaseCount)
    throw std::invalid_argument("frame system '" + name + "' has an unknown phase");
  Entry entry{SystemId{nextId_++}, std::move(name), std::move(system)};
  // Copied now, because entry is moved from on either path below.
  SystemId id = entry.id;
  if (stepping_)
    added_.emplace_back(phase, std::move(entry));
  else
    phases_[static_cast<std::size_t>(phase)].push_back(std::move(entry));
  return id;
}

bool FrameLoop::RemoveSystem(SystemId id) {
  if (!id) return false;
  for (auto& phase : phases_) {
    for (auto it = phase.begin(); it != phase.end(); ++it) {
      // A flagged entry counts as gone, so removing the same id twice in one step returns false
      // the second time.
      if (it->id != id || it->removed) continue;
      // While stepping the entry may be running right now; it is dropped after the step.
      if (stepping_)
        it->removed = true;
      else
        phase.erase(it);
      return true;
    }
  }
  // Step does not iterate added_, so a system that is still waiting can be erased at once, even
  // during a step.
  for (auto it = added_.begin(); it != added_.end(); ++it) {
    if (it->second.id == id) {
      added_.erase(it);
      return true;
    }
  }
  return false;
}

std::vector<std::string> FrameLoop::SystemOrder() const {
  std::vector<std::string> order;
  for (std::size_t p = 0; p < kFramePhaseCount; ++p)
    for (const Entry& entry : phases_[p])
      if (!entry.removed)
        order.push_back(std::string(FramePhaseName(static_cast<FramePhase>(p))) + "/" +
                        entry.name);
  return order;
}

void FrameLoop::MergeAdded() {
  for (auto& phase : phases_) std::erase_if(phase, [](const Entry& e) { return e.removed; });
  for (auto& [phase, entry] : added_)
    phases_[static_cast<std::size_t>(phase)].push_back(std::move(entry));
  added_.clear();
}

void FrameLoop::Step() {
  if (stepping_) throw std::logic_error("FrameLoop::Step called from inside a step");
  stepping_ = true;
  struct Done {  // ends the step even when a system throws
    FrameLoop& loop;
    ~Done() {
      loop.stepping_ = false;
      loop.MergeAdded();
    }
  } done{*this};

  // The clock moves before the systems run, so they see the new frame number and time.
  clock_.Advance();
  for (auto& phase : phases_) {
    // Indexes: systems added now wait in added_, so the vector does not move.
    for (std::size_t i = 0; i < phase.size(); ++i)
      if (!phase[i].removed) phase[i].system(clock_);
  }
}

std::uint64_t FrameLoop::StepFor(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0)
    throw std::invalid_argument("StepFor needs a finite number of seconds >= 0");
  // 0.51 s is 30.6 steps and rounds up to 31. The epsilon keeps a product a hair above a whole
  // number from costing an extra step, and 0 s gives 0 steps.
  auto steps = static_cast<std::uint64_t>(
      std::ceil(realSeconds * GameClock::kStepsPerSecond - GameClock::kTimeEpsilon));
  for (std::uint64_t i = 0; i < steps; ++i) Step();
  return steps;
}

FrameLoop::RunResult FrameLoop::RunUntil(const std::function<bool()>& done,
                                         std::uint64_t maxSteps) {
  RunResult result;
  while (true) {
    if (done()) {
      result.reached = true;
      return result;
    }
    // Tested after done(), so a condition that comes true on the last allowed step still counts as
    // reached, and maxSteps 0 still checks it once.
    if (result.steps == maxSteps) return result;
    Step();
    ++result.steps;
  }
}

}  // namespace engine
