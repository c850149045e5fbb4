#pragma once
// One running platform: the frame loop with every engine module plugged into its phase. The
// command-line tools, the tests and the desktop window all drive the game through the same
// Platform::Step(), so what the game computes never depends on who drives it.
//
// Per step: Input (events of this frame, then results of services) -> Game (the game's own
// systems) -> Scheduler -> Tweens -> Animation (every figure's clip player, on game time) ->
// Contacts (triggers; events go to the contact handler) -> Late (audio bookkeeping, then the
// game's late systems).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/contacts/contacts.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/services/local_services.h"
#include "engine/time/frame_loop.h"

namespace engine {

class Platform {
 public:
  // `input` feeds the keys, pointer and touches (a ScriptedInput headless, the window's queue
  // on a desktop); null means no input at all.
  explicit Platform(InputSource* input = nullptr, std::string sceneName = "Scene");
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  FrameLoop& Loop() { return loop_; }
  const GameClock& Clock() const { return loop_.Clock(); }
  GameClock& Clock() { return loop_.Clock(); }
  Scheduler& Timers() { return loop_.Timers(); }
  Tweener& Tweens() { return loop_.Tweens(); }
  Input& Keys() { return input_; }
  Audio& Sound() { return audio_; }
  LocalServices& Services() { return services_; }
  Scene& World() { return scene_; }
  Contacts& Touches() { return contacts_; }

  // A figure whose clips advance every step on game time. The reference stays valid until the
  // figure is removed.
  Animator& AddFigure(const ClipTable& clips, std::string name);
  void RemoveFigure(const Animator& figure);
  size_t FigureCount() const { return figures_.size(); }

  // Receives every trigger entry and exit of a step, in order.
  void SetContactHandler(std::function<void(const ContactEvent&)> handler) {
    contactHandler_ = std::move(handler);
  }

  void Step() { loop_.Step(); }
  uint64_t Frame() const { return loop_.Frame(); }

 private:
  FrameLoop loop_;
  Input input_;
  Audio audio_;
  LocalServices services_;
  Scene scene_;
  Contacts contacts_{scene_};
  std::vector<std::unique_ptr<Animator>> figures_;
  std::function<void(const ContactEvent&)> contactHandler_;
};

}  // namespace engine
