/*
 * Holds tasks under a mutex until the pump count reaches their due number, then runs them on the
 * thread that calls Pump.
 */
#include "engine/services/main_loop_queue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

// With 5 pumps done, after_pumps 0 is due at pump 6 and 2 at pump 8; a negative delay counts as 0
// and an empty task is ignored.
void MainLoopQueue::Post(Task task, int after_pumps) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  entries_.push_back({pumps_ + 1 + static_cast<uint64_t>(std::max(after_pumps, 0)), next_order_++,
                      std::move(task)});
}

// Due tasks are moved out under the lock but run after it is released, so a task may call Post
// without deadlock. The count returned includes tasks that threw.
int MainLoopQueue::Pump() {
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    ++pumps_;
    auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                       [&](const Entry& e) { return e.due > pumps_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    entries_.erase(split, entries_.end());
  }
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (Entry& e : due) {
    try {
      e.task();
    } catch (const std::exception& ex) {
      log::Error(std::string("main loop task failed: ") + ex.what());
    } catch (...) {
      log::Error("main loop task failed");
    }
  }
  return static_cast<int>(due.size());
}

size_t MainLoopQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void MainLoopQueue::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
