#include "engine/time/scheduler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Heap order: the earliest due time on top, then the earliest scheduled.
template <class Entry>
bool Later(const Entry& a, const Entry& b) {
  if (a.due != b.due) return a.due > b.due;
  return a.order > b.order;
}

template <class Entry>
void Push(std::vector<Entry>& heap, const Entry& entry) {
  heap.push_back(entry);
  std::push_heap(heap.begin(), heap.end(), Later<Entry>);
}

}  // namespace

TimerHandle Scheduler::After(double delaySeconds, Call call, OwnerKey owner, TimeBase base) {
  if (!std::isfinite(delaySeconds) || delaySeconds < 0)
    throw std::invalid_argument("delay must be a finite number of seconds >= 0, got " +
                                std::to_string(delaySeconds));
  if (!call) throw std::invalid_argument("a delayed call needs something to call");

  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.call = std::move(call);
  slot.due = clock_.Now(base) + delaySeconds;
  slot.order = nextOrder_++;
  slot.owner = owner;
  slot.base = base;
  slot.live = true;
  ++pending_;

  Push(base == TimeBase::Game ? gameHeap_ : realHeap_,
       Entry{slot.due, slot.order, index, slot.generation});
  return {index, slot.generation};
}

void Scheduler::Free(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.call = nullptr;
  slot.live = false;
  slot.owner = {};
  // Skip 0 so that a handle with generation 0 never names a call.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
  --pending_;
}

bool Scheduler::IsPending(TimerHandle handle) const {
  return handle && handle.slot < slots_.size() && slots_[handle.slot].live &&
         slots_[handle.slot].generation == handle.generation;
}

double Scheduler::Remaining(TimerHandle handle) const {
  if (!IsPending(handle)) return 0;
  const Slot& slot = slots_[handle.slot];
  return std::max(0.0, slot.due - clock_.Now(slot.base));
}

bool Scheduler::Cancel(TimerHandle handle) {
  if (!IsPending(handle)) return false;
  Free(handle.slot);
  PruneStaleEntries();
  return true;
}

// Cancelled calls leave their heap entries behind until they come due; a long delay that is
// scheduled and cancelled over and over would otherwise grow the heaps without bound.
void Scheduler::PruneStaleEntries() {
  if (updating_ || gameHeap_.size() + realHeap_.size() <= 2 * pending_ + 64) return;
  for (auto* heap : {&gameHeap_, &realHeap_}) {
    std::erase_if(*heap, [this](const Entry& e) {
      return !slots_[e.slot].live || slots_[e.slot].generation != e.generation;
    });
    std::make_heap(heap->begin(), heap->end(), Later<Entry>);
  }
}

std::size_t Scheduler::CancelOwner(OwnerKey owner) {
  if (!owner) return 0;
  std::size_t cancelled = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live && slots_[i].owner == owner) {
      Free(i);
      ++cancelled;
    }
  }
  PruneStaleEntries();
  return cancelled;
}

void Scheduler::CancelAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) Free(i);
  gameHeap_.clear();
  realHeap_.clear();
}

void Scheduler::CollectDue(std::vector<Entry>& heap, double now) {
  while (!heap.empty() && heap.front().due <= now + GameClock::kTimeEpsilon) {
    std::pop_heap(heap.begin(), heap.end(), Later<Entry>);
    Entry entry = heap.back();
    heap.pop_back();
    const Slot& slot = slots_[entry.slot];
    if (slot.live && slot.generation == entry.generation) due_.push_back(entry);
  }
}

void Scheduler::Update() {
  if (updating_) throw std::logic_error("Scheduler::Update called from inside a delayed call");
  updating_ = true;
  // Everything due is taken out before anything runs, so calls scheduled by the calls below
  // land in the heaps and wait for the next Update.
  due_.clear();
  CollectDue(gameHeap_, clock_.Time());
  CollectDue(realHeap_, clock_.RealTime());
  for (const Entry& entry : due_) {
    Slot& slot = slots_[entry.slot];
    // A call earlier in this batch may have cancelled this one.
    if (!slot.live || slot.generation != entry.generation) continue;
    Call call = std::move(slot.call);
    Free(entry.slot);
    try {
      call();
    } catch (...) {
      // The calls not yet run stay scheduled (their entries go back to the heaps).
      for (const Entry& rest : due_) {
        const Slot& s = slots_[rest.slot];
        if (s.live && s.generation == rest.generation)
          Push(s.base == TimeBase::Game ? gameHeap_ : realHeap_, rest);
      }
      due_.clear();
      updating_ = false;
      throw;
    }
  }
  due_.clear();
  updating_ = false;
}

}  // namespace engine
