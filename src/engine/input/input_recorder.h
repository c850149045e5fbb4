#pragma once
// Records every event another source hands out, stamped with its frame, so a run can be
// replayed exactly: a ScriptedInput made from the recording (or from its text) feeds the
// same events on the same frames.
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace engine {

class InputRecorder : public InputSource {
 public:
  explicit InputRecorder(InputSource& inner) : inner_(inner) {}

  void Poll(int64_t frame, std::vector<InputEvent>& out) override {
    size_t first = out.size();
    inner_.Poll(frame, out);
    for (size_t i = first; i < out.size(); ++i) recorded_.push_back({frame, out[i]});
  }

  const std::vector<StampedEvent>& Recorded() const { return recorded_; }
  std::string ToText() const { return FormatInputScript(recorded_); }
  void Clear() { recorded_.clear(); }

 private:
  InputSource& inner_;
  std::vector<StampedEvent> recorded_;
};

}  // namespace engine
