#pragma once
// The intent service of headless runs and tests: texts are delivered by hand.
#include <deque>

#include "engine/services/intents.h"
#include "engine/services/main_loop_queue.h"

namespace engine {

class LocalIntents : public IntentService {
 public:
  explicit LocalIntents(MainLoopQueue& queue) : queue_(queue) {}

  // The text the game was opened with: waiting at once, before any pump.
  void SetLaunchText(const std::string& text);
  // A text arriving now; it reaches the listener (or the waiting list) on the next pump.
  // Empty texts carry nothing and are dropped.
  void Deliver(const std::string& text);
  void SetPushRegistrationId(std::string id) { push_id_ = std::move(id); }

  std::optional<std::string> TakePending() override;
  void SetListener(std::function<void(const std::string&)> listener) override {
    listener_ = std::move(listener);
  }
  std::string PushRegistrationId() const override { return push_id_; }

 private:
  MainLoopQueue& queue_;
  std::deque<std::string> pending_;
  std::function<void(const std::string&)> listener_;
  std::string push_id_;
};

}  // namespace engine
