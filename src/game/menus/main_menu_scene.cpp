/*
 * Builds the menu, tournament, challenge and toss screens on one UI and connects them, so that a
 * screen asks for another through a link or callback instead of knowing it. The constructor adds
 * the screens first and then calls Wire, which looks them up and fills the links; no link may be
 * run before that. Start settles refunds and opens the first screen, after which the host drives
 * time through Step or Settle. Loading the ground is passed out through onLoadScene.
 */
#include "game/menus/main_menu_scene.h"

#include "game/core/controller.h"
#include "game/modes/challenges.h"
#include "game/modes/group_stage.h"
#include "game/modes/knockout_ladder.h"
#include "game/modes/points_table.h"
#include "game/modes/tournament_keys.h"
#include "game/online/online_economy.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"

namespace crease {

using C = CONTROLLER;

// The toss stream is keyed by the seed and the current coins and XP: the same three values repeat
// the same tosses, and a change in the totals gives another stream. ui_ is declared last among the
// members, so the screens are destroyed before the links, scheduler and clock they were given.
MainMenuScene::MainMenuScene(const engine::Resources& resources, uint64_t seed, engine::AdService* ads)
    : resources_(resources),
      tossRandom_(engine::Random::Stream(seed, {91, static_cast<uint64_t>(C::Coins), static_cast<uint64_t>(C::XPs)})),
      context_(ModeContext::Installed(seed)) {
  MenuScene scene{ui_, resources_, links_, scheduler_, clock_};
  ui_.AddScreen<GameModeTWO>(scene);
  ui_.AddScreen<EntryFeesAndRewards>(scene);
  ui_.AddScreen<TeamSelectionTWO>(scene);
  ui_.AddScreen<SquadPageTWO>(scene);
  ui_.AddScreen<EditPlayersTWO>(scene);
  ui_.AddScreen<WorldCupLeague>(ui_, context_);
  ui_.AddScreen<ZenithIndiaLeague>(ui_, context_);
  ui_.AddScreen<PointsTable>(ui_);
  ui_.AddScreen<ZenithPointsTable>(ui_);
  ui_.AddScreen<WorldCupPlayOff>(ui_, context_);
  ui_.AddScreen<ZenithIndiaPlayOff>(ui_, context_);
  ui_.AddScreen<FixturesTWO>(ui_, context_);
  ui_.AddScreen<SOLevelSelectionPage>(ui_, context_);
  ui_.AddScreen<CTMenuScreen>(ui_, context_);
  ui_.AddScreen<CTLevelSelectionPage>(ui_, context_);
  TossHost host;
  host.perMatchInit = [] { LoadPlayerPrefs::InitializeGame(); };
  // onLoadScene is looked up when the call happens, so the host may set it after construction;
  // while it is unset the request does nothing.
  host.loadScene = [this](const std::string& name) {
    if (onLoadScene) onLoadScene(name);
  };
  host.backToTeamSelection = [this] { ui_.Screen<TeamSelectionTWO>().showMe(); };
  ui_.AddScreen<TossPage>(ui_, scheduler_, tossRandom_, ProgressStores::Secure(), ads, std::move(host));
  Wire();
}

// Drops waiting tasks while the screens still exist, before the members are destroyed.
MainMenuScene::~MainMenuScene() { scheduler_.CancelAll(); }

void MainMenuScene::Start() {
  // A quick match replayed from its earnings screen passes through here on its way back to
  // the toss: the fee it has just paid is the next match's, not one to give back. It comes
  // back only if that match never reaches a saved ball (at the next start).
  LoadPlayerPrefs::CheckForRefund(C::screenToDisplay == "TossPage" ? C::PlayModeSelected : -1);
  // Comes after the refund because the main menu copies the ticket and coin totals into its labels
  // when it opens.
  ui_.Screen<GameModeTWO>().DirectLink();
}

// The clock moves first, so the scheduler checks its tasks against the new time.
void MainMenuScene::Step() {
  clock_.Advance();
  scheduler_.Update();
}

// Counts frames, not real time: 10 seconds allow at most 600 steps, and a fraction of a frame is
// cut off, so 0.01 runs none. It stops as soon as no task is pending, but a task that schedules
// another keeps it going.
void MainMenuScene::Settle(double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && scheduler_.PendingCount() > 0; ++i) Step();
}

// A tournament page's play: a match left unfinished resumes on the ground at once; a new
// one passes the squad page (and its entry-fee confirmation) first.
void MainMenuScene::PlayFromTournament() {
  if (C::GameStartsFromSave) {
    if (onLoadScene) onLoadScene("Ground");
    return;
  }
  ui_.Screen<SquadPageTWO>().showMe(1);
}

// The callbacks capture screens by reference. Those references bind to the screens held by ui_,
// not to the local names, so they stay valid after this method returns.
void MainMenuScene::Wire() {
  GameModeTWO& menu = ui_.Screen<GameModeTWO>();
  auto& fixtures = ui_.Screen<FixturesTWO>();
  auto& league = ui_.Screen<ZenithIndiaLeague>();
  auto& leaguePlayOff = ui_.Screen<ZenithIndiaPlayOff>();
  auto& worldCup = ui_.Screen<WorldCupLeague>();
  auto& worldCupPlayOff = ui_.Screen<WorldCupPlayOff>();
  auto& lengths = ui_.Screen<EntryFeesAndRewards>();

  links_.openFixtures = [&fixtures] { fixtures.ShowMe(); };
  links_.openLeague = [&league] { league.ShowMe(); };
  links_.openLeaguePlayOff = [&leaguePlayOff] { leaguePlayOff.ShowMe(); };
  links_.openWorldCupLeague = [&worldCup] { worldCup.ShowMe(); };
  links_.openWorldCupPlayOff = [&worldCupPlayOff] { worldCupPlayOff.ShowMe(); };
  // Does nothing on purpose: DirectLink runs this link before opening the league, and the empty
  // body gives it something to call.
  links_.resetLeagueTransition = [] {};
  links_.resetWorldCupFixturePanel = [] {};
  links_.newKnockoutDraw = [this, &fixtures] {
    StartKnockoutTournament(context_);
    fixtures.ShowMe();
  };
  // Which of the two screens a stored tournament opens on: the group stage while its key is
  // stored, else the stage of its play-offs.
  auto loadStage = [this](int& stage) {
    GroupEdition edition;
    // Without a current edition the stage variable keeps its value.
    if (!CurrentEdition(edition)) return;
    if (TournamentStore(context_, edition).HasKey(KeysOf(edition).stage)) {
      stage = 0;
      return;
    }
    KnockoutLadder ladder(context_, edition);
    // A successful load writes no stage here. A failed one falls back to 0, which the menu entries
    // send to the group stage instead of the play-offs.
    if (!ladder.Load()) stage = 0;
  };
  links_.loadLeagueState = [loadStage] { loadStage(C::ZenithIndiaTournamentStage); };
  links_.loadWorldCupState = [loadStage] { loadStage(C::WCTournamentStage); };
  // Returns no value when there is no current edition, and the menu then keeps its table. A
  // missing or empty stored table gives a new one for teamCount teams.
  links_.setPointsTable = [this](int teamCount) -> std::optional<std::vector<std::string>> {
    GroupEdition edition;
    if (!CurrentEdition(edition)) return std::nullopt;
    auto stored = TournamentStore(context_, edition).GetString(KeysOf(edition).table);
    if (stored && !stored->empty()) return SplitPointsTable(*stored, teamCount);
    return NewPointsTable(teamCount);
  };

  links_.loadSuperOverLadder = [this] { SuperOverLadder(context_).Load(); };
  links_.loadChaseLadder = [this] { ChaseLadder(context_).Load(); };
  links_.openSuperOverLevels = [this] { ui_.Screen<SOLevelSelectionPage>().ShowMe(); };
  links_.openChaseMainMenu = [this] { ui_.Screen<CTMenuScreen>().ShowMe(); };
  links_.openChaseSubLevels = [this](int level) {
    // Records the level for callers that pass a different one; DirectLink passes CTLevelId itself,
    // so there it changes nothing.
    C::CTLevelId = level;
    ChaseLadder(context_).Load();
    ui_.Screen<CTLevelSelectionPage>().ShowMe();
  };

  links_.openToss = [this] { ui_.Screen<TossPage>().Show(); };
  links_.loadScene = [this](const std::string& name) {
    if (onLoadScene) onLoadScene(name);
  };
  links_.setTimeScale = [this](float scale) { clock_.SetTimeScale(scale); };
  links_.showLoadingOverlay = [] {};
  links_.syncPoints = [] { SyncPointsWithServer(); };

  // The tournament and challenge pages report where to go next.
  for (GroupStageScreen* groups : {static_cast<GroupStageScreen*>(&worldCup), static_cast<GroupStageScreen*>(&league)}) {
    groups->onPlay = [this] { PlayFromTournament(); };
    groups->onReset = [&lengths] { lengths.ShowMe(); };
    groups->onEnded = [&menu] { menu.Show(); };
  }
  worldCup.onPlayOffs = [&worldCupPlayOff] { worldCupPlayOff.ShowMe(); };
  league.onPlayOffs = [&leaguePlayOff] { leaguePlayOff.ShowMe(); };
  worldCup.onPointsTable = [this] { ui_.Screen<PointsTable>().ShowMe(); };
  league.onPointsTable = [this] { ui_.Screen<ZenithPointsTable>().ShowMe(); };
  // The points table does not close itself: it is hidden here before the groups page it was opened
  // from returns.
  ui_.Screen<PointsTable>().onBack = [this, &worldCup] {
    ui_.Screen<PointsTable>().HideMe();
    worldCup.ShowMe();
  };
  ui_.Screen<ZenithPointsTable>().onBack = [this, &league] {
    ui_.Screen<ZenithPointsTable>().HideMe();
    league.ShowMe();
  };
  // The knockout fixtures and both play-offs are ladders and share their handlers. A reset leads
  // to the match-length screen, opened with fees because ShowMe defaults to free = false.
  for (LadderScreen* ladder : {static_cast<LadderScreen*>(&fixtures), static_cast<LadderScreen*>(&leaguePlayOff),
                               static_cast<LadderScreen*>(&worldCupPlayOff)}) {
    ladder->onPlay = [this] { PlayFromTournament(); };
    ladder->onEnded = [&menu] { menu.Show(); };
    ladder->onReset = [&lengths] { lengths.ShowMe(); };
  }
  // Challenge levels go directly to the squad page, without the resume test that
  // PlayFromTournament makes.
  ui_.Screen<SOLevelSelectionPage>().onPlay = [this] { ui_.Screen<SquadPageTWO>().showMe(1); };
  ui_.Screen<CTLevelSelectionPage>().onPlay = [this] { ui_.Screen<SquadPageTWO>().showMe(1); };
}

}  // namespace crease
