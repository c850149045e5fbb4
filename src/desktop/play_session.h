#pragma once
// What the window plays: the main menu and the matches it starts on the ground, a quick
// match with the remembered teams, or the attract mode's match played by the bots. The
// window steps it in fixed 1/60 s steps, draws its UI and ground, and hands it the clicks.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/audio/sdl_audio_backend.h"
#include "desktop/menu_back.h"
#include "desktop/play_options.h"
#include "engine/audio/audio.h"
#include "engine/input/input_source.h"
#include "engine/resources.h"
#include "engine/store/memory_store.h"
#include "engine/store/preference_stores.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/ui_root.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/match_scene.h"
#include "game/sim/sim_match.h"

namespace desktop {

class PlaySession {
 public:
  explicit PlaySession(const PlayOptions& options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Opens the stores and the first scene. False with a message (bad teams, unreadable data).
  bool Start(std::string* error);
  // One step of 1/60 s of whatever is on: the menus' clocks or the match's frame loop. Scene
  // changes asked for during a step happen at the start of the next one.
  void Step();
  // The UI on the screen now.
  engine::ui::UiRoot& Ui();
  // The match on the ground, or null while the menus are up.
  crease::SimMatch* Match();
  // The attract mode's match has been shown to its result; or the player left the game.
  bool Over() const { return over_; }
  // The error of a match that hung; empty when all is well.
  const std::string& Error() const { return error_; }
  // The balls of the attract mode's match with their state hashes.
  std::vector<crease::SimBall> Balls() const;

  // The attract mode: the bots play both sides.
  bool Demo() const { return demo_ != nullptr; }
  // An input event for the player's side on the ground: keys, swipes and taps off the UI.
  void PlayerInput(const engine::InputEvent& event);
  // The menus are up (no match, no attract mode): Escape goes back there.
  bool InMenus() const { return menu_ && !scene_ && !demo_; }
  // Escape or Backspace in the menus: back a screen, or on the main menu the question
  // whether to quit (QUIT there ends the session). False when the screen cannot be left.
  bool Back();
  // The plain store, for the window's own settings (fullscreen); null in the attract mode.
  engine::KeyValueStore* Settings();

  // The sound: the menus' audio in the menus, the match's on the ground. Without an audio
  // device the game plays on in silence (the reason is logged once); false then.
  bool OpenSound();
  // Closes the device; before SDL stops. The session's destructor closes it too.
  void CloseSound();
  const SdlAudioBackend& Sound() const { return sound_; }
  // The menus' audio: the click of their buttons and the menu music.
  engine::Audio& MenuAudio() { return menuAudio_; }

 private:
  void OpenMenu();
  void OpenGround(bool quick);

  PlayOptions options_;
  engine::FolderResources resources_;
  engine::SystemWallClock wallClock_;
  engine::PreferenceStores stores_;
  engine::MemoryStore demoStore_;
  // Declared before the scenes: their UI's clicks play on it, and it is closed before they go.
  engine::Audio menuAudio_;
  SdlAudioBackend sound_;
  int64_t menuFrames_ = 0;
  std::unique_ptr<crease::MainMenuScene> menu_;
  std::unique_ptr<QuitGamePrompt> quitPrompt_;  // on the menu's UI
  std::optional<crease::ModeContext> quickContext_;
  std::unique_ptr<crease::MatchScene> scene_;
  std::unique_ptr<crease::SimMatch> demo_;
  bool toGround_ = false, toMenu_ = false;
  int matches_ = 0;
  double afterResult_ = 0;  // seconds the demo's result has been shown
  bool over_ = false;
  std::string error_;
  engine::EventQueueSource personInput_;
  engine::EventQueueSource* playerInput_ = nullptr;  // none in the menus and the attract mode
  bool installed_ = false;
};

}  // namespace desktop
