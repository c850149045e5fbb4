#include "game/sim/person_controls.h"

#include "game/core/controller.h"

namespace crease {

using C = CONTROLLER;

PersonControls::PersonControls(engine::Platform& platform, engine::ui::UiRoot& ui, GameModel& model,
                               MatchGround& ground)
    : platform_(platform), ui_(ui), model_(model), ground_(ground), field_(ui) {
  system_ = platform_.Loop().AddSystem(engine::FramePhase::Game, "person at the match",
                                       [this](const engine::GameClock&) { Frame(); });
  // After the frame's delayed calls, which change the cards.
  cardsSystem_ = platform_.Loop().AddSystem(engine::FramePhase::Late, "person's field panel",
                                            [this](const engine::GameClock&) { FollowCards(); });
}

PersonControls::~PersonControls() {
  platform_.Loop().RemoveSystem(cardsSystem_);
  platform_.Loop().RemoveSystem(system_);
}

bool PersonControls::Usable(const char* path) const {
  return ui_.Find(path) && ui_.WhyNotUsable(path, engine::ui::Kind::Button).empty();
}

bool PersonControls::CanPause() const {
  // An offer runs its countdown on real time and sets the time scale itself when it ends.
  return model_.CanPauseGame && !model_.isGamePaused && !model_.gameQuit && !model_.MatchOver() &&
         !C::ReplayShowing && model_.action != 10 && model_.rebowlStatus != -1 && C::PlayModeSelected != 6;
}

namespace {
constexpr const char* kContinueButtons[] = {"BattingCard/Continue", "BowlingCard/Continue", "Target/Continue",
                                            "GameOver/Continue"};
}  // namespace

std::vector<std::string> PersonControls::Hints() const {
  std::vector<std::string> hints;
  if (model_.gameQuit) return hints;
  if (model_.isGamePaused) return {"Escape: resume"};
  if (C::ReplayShowing) hints.push_back("S or tap: skip the replay");
  else if (!model_.BallInPlay() && (model_.action == 0 || model_.action == 1 || model_.action == 2 ||
                                    model_.action == 3 || model_.action == -20))
    hints.push_back("S or tap: continue");
  for (const char* button : kContinueButtons) {
    if (!Usable(button)) continue;
    hints.push_back("Enter: continue");
    break;
  }
  if (CanPause()) hints.push_back("Escape: pause");
  return hints;
}

void PersonControls::FollowCards() {
  // The field is chosen with the bowling card of an over the person's side bowls; it stands
  // from the next ball.
  const bool choosing =
      !model_.gameQuit && Usable("BowlingCard/Continue") && C::BowlingTeamIndex == C::myTeamIndex;
  if (choosing && !field_.shown()) field_.Show();
  else if (!choosing && field_.shown()) field_.Hide();
}

void PersonControls::Frame() {
  if (model_.gameQuit) return;
  const engine::Input& in = platform_.Keys();
  if (in.GetKeyDown(engine::Key::Escape)) {
    if (Usable("GameQuitConfirm/No")) ui_.Click("GameQuitConfirm/No");
    else if (model_.isGamePaused) model_.GamePaused(false);
    else if (CanPause()) model_.GamePaused(true);
    return;
  }
  if (model_.isGamePaused) return;
  if (in.GetKeyDown(engine::Key::Enter)) {
    for (const char* button : kContinueButtons) {
      if (!Usable(button)) continue;
      ui_.Click(button);
      return;
    }
  }
  // Presses on the interface never reach the input (the player's hands keep them back).
  bool tapped = in.GetButtonDown(engine::MouseButton::Left);
  for (const engine::Touch& t : in.Touches()) tapped = tapped || t.began;
  const bool gesture = in.GetKeyDown(engine::Key::S) || tapped;
  // During a ball the ground takes the same gesture for the meters and the stroke.
  if (gesture && (!model_.BallInPlay() || C::ReplayShowing)) model_.ContinueGesture();
}

}  // namespace crease
