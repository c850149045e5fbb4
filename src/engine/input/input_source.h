#pragma once
// Where input events come from: a window, a script, a recording. The per-frame input state
// asks its source once per frame for the events of that frame.
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends to `out`, in order, the events that happen on `frame` (and any earlier ones not
  // yet handed out). Frames are asked for in increasing order.
  virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

// Events pushed as they arrive (by a window's event pump) and handed out at the next poll.
class EventQueueSource : public InputSource {
 public:
  void Push(const InputEvent& event) { queued_.push_back(event); }
  void Poll(int64_t, std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }

 private:
  std::vector<InputEvent> queued_;
};

}  // namespace engine
