#include "desktop/play_session.h"

#include "engine/log.h"
#include "engine/paths.h"
#include "game/core/controller.h"
#include "game/menus/team_memory.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/saved_match.h"
#include "game/presentation/pause_screen.h"
#include "game/presentation/screen_kit.h"

namespace desktop {

using C = crease::CONTROLLER;

namespace {

// The attract mode shows its result this long before it ends.
constexpr double kResultSeconds = 5.0;

bool Shown(const engine::ui::UiRoot& ui, const char* path) {
  const engine::ui::Element* e = ui.Find(path);
  return e && e->IsShown();
}

}  // namespace

PlaySession::PlaySession(const PlayOptions& options)
    : options_(options),
      resources_(options.match.assetsDir.empty() ? engine::paths::AssetsDir() : options.match.assetsDir) {}

PlaySession::~PlaySession() {
  demo_.reset();
  scene_.reset();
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
  scene_.reset();
  menu_.reset();
  quickContext_.reset();
  menu_ = std::make_unique<crease::MainMenuScene>(resources_, options_.match.seed + static_cast<uint64_t>(matches_));
  menu_->onLoadScene = [this](const std::string& name) {
    if (name == "Ground") toGround_ = true;
  };
  menu_->Start();
}

void PlaySession::OpenGround(bool quick) {
  crease::SimOptions o = options_.match;
  o.seed = options_.match.seed + static_cast<uint64_t>(matches_);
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
  AddQuitConfirmation();
  ++matches_;
}

// The pause screen's quit asks first; only a yes leaves the match.
void PlaySession::AddQuitConfirmation() {
  engine::ui::UiRoot& ui = scene_->ui();
  auto& pause = ui.Screen<crease::PauseScreen>();
  auto& popup = crease::AddPopup(ui.root(), "QuitConfirm", {engine::ui::Anchor::Center, 0, 0, 560, 260});
  popup.SetVisible(false);
  crease::AddLabel(popup, "Text", {engine::ui::Anchor::Top, 0, 40, 500, 60}, "QUIT THIS MATCH?");
  crease::AddButton(popup, "Yes", "YES", {engine::ui::Anchor::BottomLeft, 40, -24, 200, 60}, [this, &popup] {
    popup.SetVisible(false);
    crease::GameModel& model = scene_->model();
    model.GameQuitted();
    toMenu_ = true;
  });
  crease::AddButton(popup, "No", "NO", {engine::ui::Anchor::BottomRight, -40, -24, 200, 60},
                    [&popup] { popup.SetVisible(false); });
  pause.onQuit = [&popup] { popup.SetVisible(true); };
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
    if (scene_->OnTheGround() && !scene_->ground().Outcome().error.empty()) {
      error_ = scene_->ground().Outcome().error;
      over_ = true;
    }
    return;
  }
  if (menu_) menu_->Step();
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

void PlaySession::Escape() {
  engine::ui::UiRoot& ui = Ui();
  auto press = [&ui](const char* path) { return ui.WhyNotUsable(path, engine::ui::Kind::Button).empty() && ui.Click(path); };
  if (Shown(ui, "QuitConfirm")) {
    press("QuitConfirm/No");
    return;
  }
  if (Shown(ui, crease::PauseScreen::kPanel)) {
    press("PauseScreen/Resume");
    return;
  }
  press("Scoreboard/Pause");
}

}  // namespace desktop
