/*
 * Connects the engine modules to the frame loop by registering one callback per phase it serves.
 * The callbacks capture this and work on the platform's own members, so the object must stay in
 * place while the loop runs.
 */
#include "engine/platform.h"

#include <algorithm>

namespace engine {

Platform::Platform(InputSource* input, std::string sceneName)
    : input_(input), scene_(std::move(sceneName)) {
  loop_.AddSystem(FramePhase::Input, "input", [this](const GameClock&) {
    input_.BeginFrame();
    services_.queue.Pump();
  });
  loop_.AddSystem(FramePhase::Animation, "figures", [this](const GameClock& clock) {
    const float dt = static_cast<float>(clock.DeltaTime());
    // Index loop: an event handler may add a figure (it runs from the next step).
    for (size_t i = 0, n = figures_.size(); i < n && i < figures_.size(); ++i) figures_[i]->Update(dt);
  });
  loop_.AddSystem(FramePhase::Contacts, "contacts", [this](const GameClock&) {
    // Contacts are stepped even without a handler; only the events are dropped.
    const auto& events = contacts_.Step();
    if (!contactHandler_) return;
    for (const ContactEvent& e : events) contactHandler_(e);
  });
  loop_.AddSystem(FramePhase::Late, "audio", [this](const GameClock& clock) {
    audio_.Advance(static_cast<int64_t>(clock.Frame()), clock.RealTime());
  });
}

Animator& Platform::AddFigure(const ClipTable& clips, std::string name) {
  // Each figure has its own allocation, so growth of the vector does not invalidate references
  // handed out earlier.
  figures_.push_back(std::make_unique<Animator>(clips, std::move(name)));
  return *figures_.back();
}

void Platform::RemoveFigure(const Animator& figure) {
  figures_.erase(std::remove_if(figures_.begin(), figures_.end(),
                                [&](const auto& f) { return f.get() == &figure; }),
                 figures_.end());
}

}  // namespace engine
