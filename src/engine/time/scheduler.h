#pragma once
// Delayed calls on the game clock or on the real clock. Game-time calls stretch with the time
// scale and wait while it is 0; real-time calls do not. Calls run only from Update(), once
// per step, in a fixed order: game-time calls before real-time ones, each by due time and
// then by the order they were scheduled in. A call scheduled from inside a call runs on a
// later Update, never inside the one that is running. An object that schedules calls on
// itself cancels them (CancelOwner) before it goes away.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/game_clock.h"
#include "engine/time/owner_key.h"

namespace engine {

struct TimerHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no call
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const TimerHandle&) const = default;
};

class Scheduler {
 public:
  using Call = std::function<void()>;

  explicit Scheduler(const GameClock& clock) : clock_(clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `call` once `delaySeconds` of the chosen clock have passed. Throws
  // std::invalid_argument for a negative or non-finite delay or an empty call.
  TimerHandle After(double delaySeconds, Call call, OwnerKey owner = {},
                    TimeBase base = TimeBase::Game);
  TimerHandle AfterReal(double delaySeconds, Call call, OwnerKey owner = {}) {
    return After(delaySeconds, std::move(call), owner, TimeBase::Real);
  }

  // True if the call was still waiting; it will not run.
  bool Cancel(TimerHandle handle);
  // Cancels every waiting call of the owner; returns how many.
  std::size_t CancelOwner(OwnerKey owner);
  void CancelAll();

  bool IsPending(TimerHandle handle) const;
  std::size_t PendingCount() const { return pending_; }
  // Seconds left on the call's own clock (0 when due or not pending).
  double Remaining(TimerHandle handle) const;

  // Runs every call that is due now. Called once per step by the frame loop.
  void Update();

 private:
  struct Slot {
    Call call;
    double due = 0;
    std::uint64_t order = 0;
    OwnerKey owner;
    std::uint32_t generation = 1;
    TimeBase base = TimeBase::Game;
    bool live = false;
  };
  struct Entry {  // a heap entry; stale once its slot's generation has moved on
    double due;
    std::uint64_t order;
    std::uint32_t slot;
    std::uint32_t generation;
  };

  void Free(std::uint32_t slot);
  void CollectDue(std::vector<Entry>& heap, double now);
  void PruneStaleEntries();

  const GameClock& clock_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Entry> gameHeap_, realHeap_;
  std::vector<Entry> due_;  // scratch for one Update, kept to avoid allocating every step
  std::uint64_t nextOrder_ = 0;
  std::size_t pending_ = 0;
  bool updating_ = false;
};

}  // namespace engine
