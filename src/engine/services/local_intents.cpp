/*
 * Keeps received texts in a queue, oldest first, until the game takes them or a listener receives
 * them.
 */
#include "engine/services/local_intents.h"

#include "engine/log.h"

namespace engine {

void LocalIntents::SetLaunchText(const std::string& text) {
  if (text.empty()) return;
  pending_.push_back(text);
}

void LocalIntents::Deliver(const std::string& text) {
  if (text.empty()) {
    log::Info("intents: empty text dropped");
    return;
  }
  queue_.Post([this, text] {
    // The listener is looked up when the task runs, so one set after Deliver but before the pump
    // still gets the text.
    if (listener_) listener_(text);
    else pending_.push_back(text);
  });
}

std::optional<std::string> LocalIntents::TakePending() {
  if (pending_.empty()) return std::nullopt;
  std::string text = std::move(pending_.front());
  pending_.pop_front();
  return text;
}

}  // namespace engine
