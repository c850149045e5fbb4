#include "game/menus/match_scene.h"

#include "game/core/controller.h"
#include "game/menus/return_screen.h"
#include "game/modes/challenges.h"
#include "game/modes/entry_fees.h"
#include "game/modes/replay_payment.h"
#include "game/online/online_economy.h"
#include "game/persistence/saved_match.h"
#include "game/presentation/match_summary.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/sim/match_ground.h"

namespace crease {

using C = CONTROLLER;

MatchScene::MatchScene(SharedParts, ModeContext& context, engine::WallClock& wallClock,
                       uint64_t seed)
    : context_(context),
      random_(engine::Random::Stream(seed, {92})),
      sync_(context.secure),
      achievements_(context.secure, context.plain, random_, sync_, nullptr),
      kits_(context.secure, sync_),
      services_{wallClock, random_, nullptr, nullptr, {}, "Ground", OnlineEconomyServer()} {}

MatchScene::MatchScene(ModeContext& context, engine::WallClock& wallClock, uint64_t seed)
    : MatchScene(SharedParts{}, context, wallClock, seed) {
  match_ = std::make_unique<UiScriptedMatch>(context.secure);
  Wire();
}

namespace {
SimOptions GroundOptions(SimOptions o) {
  o.mode = C::PlayModeSelected;
  o.resume = C::GameStartsFromSave;
  return o;
}
}  // namespace

MatchScene::MatchScene(ModeContext& context, engine::WallClock& wallClock, uint64_t seed, const SimOptions& ground)
    : MatchScene(SharedParts{}, context, wallClock, seed) {
  sim_ = std::make_unique<SimMatch>(GroundOptions(ground), context.secure);
  Wire();
}

GameModel& MatchScene::model() { return sim_ ? sim_->Model() : match_->Model(); }
engine::ui::UiRoot& MatchScene::ui() { return sim_ ? sim_->Ui() : match_->Ui(); }

engine::ui::Outcome MatchScene::Press(const std::string& path) {
  return sim_ ? sim_->Ui().Click(path) : match_->Press(path);
}

void MatchScene::Step() {
  if (sim_) sim_->Step();
}

void MatchScene::Wire() {
  engine::ui::UiRoot& ui = this->ui();
  earnings_ = &ui.AddScreen<GameOverDisplay>(ui, services_, achievements_, kits_);
  superOver_ = &ui.AddScreen<SuperOverResult>(ui, context_);
  superChase_ = &ui.AddScreen<SuperChaseResult>(ui, context_);

  // The pause screen's skip: the rest of the innings for a video or half the entry fee.
  autoplay_ = std::make_unique<AutoPlay>(model(), context_.secure);
  PauseScreen& pause = ui.Screen<PauseScreen>();
  offer_ = std::make_unique<AutoplayOffer>(ui, nullptr, *autoplay_, pause,
                                           [this] { return GenerateAmount(context_); });
  pause.onSkip = [this] { offer_->Open(); };
  // On the ground the skip waits for a ball not yet bowled; a match from ball reports has none.
  pause.ballReleased = [this] { return sim_ && sim_->Ground().Controller().ballReleased; };

  ui.Screen<MatchSummary>().onContinue = [this] {
    this->ui().Screen<MatchSummary>().Hide();
    ShowEarnings();
  };
  earnings_->onContinue = [this] { FinishMatch(false); };
  earnings_->onReplay = [this] {
    if (ReplayMatch(this->ui(), context_)) FinishMatch(true);
  };

  // The challenges end on their own result screens, which record the ladder.
  ChallengeHooks& hooks = model().challenge;
  hooks.CheckCurrentLevelCompleted = [] {
    const int batting = C::BattingTeamIndex;
    if (batting < 0 || batting >= static_cast<int>(C::TeamList.size())) return false;
    return CheckCurrentLevelCompleted(C::TeamList[batting].currentMatchScores);
  };
  hooks.UpdateLevelId = [] {};
  hooks.UpdateChaseTargetLevel = [] {};
  hooks.ShowSuperOverResult = [this](bool won) { superOver_->ShowMe(won); };
  hooks.ShowChaseResult = [this](bool success) { superChase_->ShowMe(success); };
  superOver_->onDone = [this] {
    C::screenToDisplay = "SOLevels";
    if (onLeave) onLeave();
  };
  // The next level or a replay has been paid and chosen: the level page opens with it.
  superOver_->onPlay = superOver_->onDone;
  superChase_->onLevels = [this] {
    C::screenToDisplay = C::CTSubLevelId == kChaseSubLevels - 1 ? "CTMainmenu" : "CTLevels";
    if (onLeave) onLeave();
  };
}

MatchScene::~MatchScene() = default;

bool MatchScene::Start(uint64_t seed) {
  const bool resumed = C::GameStartsFromSave;
  if (sim_) {
    if (!sim_->Start()) return false;
    // The ground plays every ball: a simulation left unfinished is forgotten, and the saved
    // match goes on from its last simulated ball.
    autoplay_->ResumeIfInterrupted(false);
    return true;
  }
  if (!match_->Start(seed)) return false;
  if (autoplay_->ResumeIfInterrupted(resumed)) match_->Match().Pump();
  return true;
}

void MatchScene::ShowEarnings() {
  stage_ = GameOverDisplay::StageOfMode(C::PlayModeSelected);
  fixture_ = C::ZenithIndiaLeagueMatchIndex;
  earnings_->ShowMe();
}

void MatchScene::FinishMatch(bool replayed) {
  earnings_->HideMe();
  if (replayed) {
    // The fee is paid again; the main menu reopens on the toss with the same set-up.
    C::screenToDisplay = "TossPage";
    if (onLeave) onLeave();
    return;
  }
  const int mode = C::PlayModeSelected;
  const int teams = static_cast<int>(C::TeamList.size());
  int mine = 0, theirs = 0;
  if (C::myTeamIndex >= 0 && C::myTeamIndex < teams && C::opponentTeamIndex >= 0 &&
      C::opponentTeamIndex < teams) {
    mine = C::TeamList[C::myTeamIndex].currentMatchScores;
    theirs = C::TeamList[C::opponentTeamIndex].currentMatchScores;
  }
  std::string resultText = "MATCH  TIED";
  if (mine != theirs) resultText = C::TeamList[mine > theirs ? C::myTeamIndex : C::opponentTeamIndex].teamName + " WON";

  update_ = {};
  if (mode == 1) update_ = tournamentUpdate(context_);
  else if (mode == 2) update_ = UpdateZenithIndiaTournamentData(context_, resultText);
  else if (mode == 3) update_ = UpdateWorldCupTournamentData(context_, resultText);

  FinishedMatch finished;
  finished.mode = mode;
  finished.stage = stage_;
  finished.fixture = fixture_;
  finished.won = mine > theirs;
  // A tied ladder match the player's team goes through on net run rate counts as won:
  // otherwise the return step would delete a tournament the player is still in.
  if (mine == theirs && update_.inLadder && update_.ladder != KnockoutLadder::Step::Eliminated)
    finished.won = true;
  finished.tournamentFailed =
      update_.applied && !update_.inLadder && update_.group == GroupStage::Next::Eliminated;
  DecidePageToShow(finished);
  AutoSave::DeleteFile();
  if (onLeave) onLeave();
}

}  // namespace crease
