#include "desktop/play_session.h"

#include "engine/paths.h"
#include "game/core/controller.h"
#include "game/menus/team_memory.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/saved_match.h"
#include "game/sound/menu_sounds.h"
#include "game/sound/sound_settings.h"
#include "game/sound/sound_table.h"

namespace desktop {

using C = crease::CONTROLLER;

namespace {

// The attract mode shows its result this long before it ends.
constexpr double kResultSeconds = 5.0;

}  // namespace

PlaySession::PlaySession(const PlayOptions& options)
    : options_(options),
      resources_(options.match.assetsDir.empty() ? engine::paths::AssetsDir() : options.match.assetsDir),
      sound_(menuAudio_, SdlAudioBackend::Options{.assetsDir = resources_.root()}) {
  crease::LoadGameSounds(menuAudio_, resources_.root());
}

PlaySession::~PlaySession() {
  CloseSound();
  demo_.reset();
  scene_.reset();
  quitPrompt_.reset();
  menu_.reset();
  if (installed_) {
    crease::AutoSave::SetStore(nullptr);
    crease::ProgressStores::Install(nullptr, nullptr);
  }
}

bool PlaySession::Start(std::string* error) {
  try {
    if (options_.start == PlayStart::Demo) {
      // The attract mode plays the match `crease sim` would, on a store of its own, so it never
      // touches the player's progress or unfinished match.
      crease::AutoSave::SetStore(&demoStore_);
      installed_ = true;
      crease::LoadSimTeams(options_.match, demoStore_);
      crease::SetUpSimMatch(options_.match, demoStore_);
      demo_ = std::make_unique<crease::SimMatch>(options_.match, demoStore_);
      if (!demo_->Start()) throw crease::SimSetupError(demo_->Outcome().error);
      sound_.Attach(demo_->Platform().Sound());
      return true;
    }
    stores_ = engine::OpenPreferenceStores(engine::paths::DataDir());
    crease::ProgressStores::Install(stores_.secure.get(), stores_.plain.get());
    crease::AutoSave::SetStore(stores_.secure.get());
    installed_ = true;
    crease::LoadPlayerPrefs::LoadProgress();
    crease::LoadPlayerPrefs::InitializeGame();
    crease::LoadPlayerPrefs::CheckForRefund();
    if (options_.start == PlayStart::Quick) OpenGround(true);
    else OpenMenu();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

void PlaySession::OpenMenu() {
  playerInput_ = nullptr;
  std::vector<engine::InputEvent> dropped;
  personInput_.Poll(0, dropped);  // what was pressed for the last match stays with it
  sound_.Attach(menuAudio_);  // before the match's audio goes with its scene
  scene_.reset();
  quitPrompt_.reset();
  menu_.reset();
  quickContext_.reset();
  menu_ = std::make_unique<crease::MainMenuScene>(resources_, options_.match.seed + static_cast<uint64_t>(matches_));
  menu_->onLoadScene = [this](const std::string& name) {
    if (name == "Ground") toGround_ = true;
  };
  menu_->Start();
  quitPrompt_ = std::make_unique<QuitGamePrompt>(menu_->ui(), [this] { over_ = true; });
  crease::ApplySoundSettings(menuAudio_);
  crease::AttachClickSound(menu_->ui(), menuAudio_);
  crease::StartMenuMusic(menuAudio_);
}

void PlaySession::OpenGround(bool quick) {
  crease::SimOptions o = options_.match;
  o.seed = options_.match.seed + static_cast<uint64_t>(matches_);
  // The person plays the player's side: the window's keys, pointer and touches.
  o.player = crease::PlayerSide::Person;
  o.personInput = &personInput_;
  crease::ModeContext* context = nullptr;
  if (quick) {
    // A quick match with the teams team selection remembers, straight onto the ground.
    o.mode = 0;
    o.resume = false;
    crease::LoadSimTeams(o, *stores_.secure);
    crease::TeamPair pair;
    const int n = static_cast<int>(C::TeamList.size());
    if (auto text = stores_.secure->GetString(*crease::RememberedTeamsKey(0, C::tournamentType)))
      crease::ApplyTeamPairText(*text, pair);
    crease::KeepTeamsInList(pair, n, true);
    pair = crease::SeparateQuickPlayTeams(pair, n);
    if (o.myTeam.empty()) o.myTeam = C::TeamList.at(pair.my).teamName;
    if (o.oppTeam.empty()) o.oppTeam = C::TeamList.at(pair.opp).teamName;
    crease::LoadPlayerPrefs::InitializeGame();
    crease::SetUpSimMatch(o, *stores_.secure);
    quickContext_.emplace(crease::ModeContext::Installed(o.seed));
    context = &*quickContext_;
  } else {
    context = &menu_->context();
  }
  scene_ = std::make_unique<crease::MatchScene>(*context, wallClock_, o.seed, o);
  scene_->onLeave = [this] { toMenu_ = true; };
  if (!scene_->Start(o.seed)) throw crease::SimSetupError("the saved match cannot be read");
  crease::StopMenuMusic(menuAudio_);
  sound_.Attach(scene_->ground().Platform().Sound());
  playerInput_ = &personInput_;
  ++matches_;
}

void PlaySession::Step() {
  if (over_) return;
  try {
    if (toGround_) {
      toGround_ = false;
      OpenGround(false);
    }
    if (toMenu_) {
      // The match has been left (a quick match too goes back to the main menu).
      toMenu_ = false;
      OpenMenu();
    }
  } catch (const std::exception& e) {
    error_ = e.what();
    over_ = true;
    return;
  }
  if (demo_) {
    demo_->Step();
    if (!demo_->Outcome().error.empty()) {
      error_ = demo_->Outcome().error;
      over_ = true;
    } else if (demo_->Done() && (afterResult_ += 1.0 / 60.0) >= kResultSeconds) {
      over_ = true;
    }
    return;
  }
  if (scene_) {
    scene_->Step();
    if (!scene_->OnTheGround()) return;
    const crease::SimOutcome& outcome = scene_->ground().Outcome();
    if (!outcome.error.empty()) {
      error_ = outcome.error;
      over_ = true;
    } else if (outcome.quit) {
      // Quit from the pause screen: the match stays saved, the main menu opens.
      C::screenToDisplay = "landingPage";
      toMenu_ = true;
    }
    return;
  }
  if (menu_) {
    menu_->Step();
    // The settings screen may have changed the volumes; the click's voices end on time.
    crease::ApplySoundSettings(menuAudio_);
    ++menuFrames_;
    menuAudio_.Advance(menuFrames_, static_cast<double>(menuFrames_) / 60.0);
  }
}

engine::ui::UiRoot& PlaySession::Ui() {
  if (demo_) return demo_->Ui();
  if (scene_) return scene_->ui();
  return menu_->ui();
}

crease::SimMatch* PlaySession::Match() {
  if (demo_) return demo_.get();
  if (scene_ && scene_->OnTheGround()) return &scene_->ground();
  return nullptr;
}

std::vector<crease::SimBall> PlaySession::Balls() const {
  return demo_ ? demo_->Balls() : std::vector<crease::SimBall>{};
}

void PlaySession::PlayerInput(const engine::InputEvent& event) {
  if (playerInput_) playerInput_->Push(event);
}

engine::KeyValueStore* PlaySession::Settings() { return stores_.plain.get(); }

bool PlaySession::Back() { return InMenus() && GoBack(menu_->ui(), *quitPrompt_); }

bool PlaySession::OpenSound() { return sound_.Open(); }

void PlaySession::CloseSound() {
  sound_.Attach(menuAudio_);
  sound_.Close();
}

}  // namespace desktop
