#pragma once
// Results of the platform services reach the game here: a service posts a task and the frame
// loop runs it when it pumps the queue, so the game only ever sees results on its own thread,
// at a frame boundary, in the order they were posted. Posting is safe from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainLoopQueue {
 public:
  using Task = std::function<void()>;

  // Runs `task` on a later Pump: the next one, or `after_pumps` pumps after that.
  void Post(Task task, int after_pumps = 0);
  // Runs every task that is due, in posting order, and returns how many ran. A task posted
  // while pumping waits for a later Pump. A task that throws is logged and skipped.
  int Pump();
  size_t Pending() const;
  // Drops every waiting task (a scene change that abandons what was asked for).
  void Clear();

 private:
  struct Entry {
    uint64_t due;
    uint64_t order;
    Task task;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  uint64_t pumps_ = 0;
  uint64_t next_order_ = 0;
};

}  // namespace engine
