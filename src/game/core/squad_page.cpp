/*
 * Lists one or two squads, checks them, and carries the player from the list to the toss or
 * straight into the match. A row click goes through editTeam to the editor, which comes back by
 * ShowAgain. The continue button runs ValidateTeam, then the confirmation, Continue,
 * ConfigureGameBeforeToss and, after a delay, GoNextPage. The mode in CONTROLLER decides the path:
 * modes 0 to 3 list an opponent and go to the toss, while 4 and 5 take a ticket and load the
 * ground.
 */
#include "game/core/squad_page.h"

#include "engine/log.h"
#include "game/modes/entry_fees.h"
#include "game/core/controller.h"
#include "game/core/player_editor.h"
#include "game/core/squad_rules.h"
#include "game/menus/team_selection.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/text_utils.h"

namespace crease {

using C = CONTROLLER;

namespace {

// The role pictures: batsman, all-rounder, top-order batsman, wicketkeeper.
const char* RolePicture(const PlayerInfo& p, int row, bool mine) {
  // The keeper picture wins over the others. Rows count from 0, so row <= 6 means the first seven.
  // In the player's own team the row is tested before bowling, in the opponent's after it: a
  // non-bowler in row 3 gets role3 in the one and role1 in the other.
  const bool bowls = !p.BowlerList.bowlingRank.empty();
  if (p.isKeeper) return "role4";
  if (mine) return row <= 6 ? "role3" : bowls ? "role2" : "role1";
  if (!bowls) return "role1";
  return row <= 6 ? "role3" : "role2";
}

// Indexed by PlayModeSelected without a check, so OpenConfirmation may run only for modes 0 to 5,
// which ValidateTeam ensures.
const char* kModeTitles[] = {"QUICK PLAY", "T20 WORLD CUP", "ZENITH TOURNAMENT",
                             "ODI WORLD CUP", "SUPER OVER", "SUPER CHASE"};

}  // namespace

SquadPageTWO::SquadPageTWO(MenuScene scene) : scene_(scene) {
  panel_ = &AddPanel(scene_.ui.root(), kPanel, {Anchor::Center, 0, 0, 1240, 700});
  AddLabel(*panel_, "Title", {Anchor::Top, 0, 6, 500, 44});
  for (auto [name, x] : {std::pair{"Mine", -310.0f}, std::pair{"Opponent", 310.0f}}) {
    Panel& side = AddPanel(*panel_, name, {Anchor::Center, x, 0, 600, 560});
    AddLabel(side, "Name", {Anchor::Top, 40, 0, 500, 40});
    side.Add<Image>("Flag").SetLayout({Anchor::TopLeft, 0, 0, 40, 40});
    // Both sides share one run of row numbers: the opponent's start at kListedPlayers, and
    // editTeam subtracts it again.
    const int first = std::string(name) == "Mine" ? 0 : kListedPlayers;
    for (int i = 0; i < kListedPlayers; ++i) {
      Button& row = side.Add<Button>("Row" + std::to_string(i));
      row.SetLayout({Anchor::TopLeft, 0, 46.0f + i * 46.0f, 600, 44});
      row.SetHandler([this, first, i] { editTeam(first + i); });
      row.Add<Image>("Role").SetLayout({Anchor::Right, -6, 0, 36, 36});
    }
  }
  AddButton(*panel_, "Continue", "CONTINUE", {Anchor::BottomRight, -20, -10, 200, 56},
            [this] { ValidateTeam(); });
  AddButton(*panel_, "Back", "BACK", {Anchor::BottomLeft, 20, -10, 200, 56}, [this] { Back(); });

  Panel& error = AddPopup(*panel_, "Error", {Anchor::Center, 0, 0, 640, 280});
  AddLabel(error, "Text", {Anchor::Center, 0, -30, 600, 100});
  AddButton(error, "Close", "OK", {Anchor::Bottom, 0, -20, 200, 56}, [this] {
    panel_->Get("Error").SetVisible(false);
  });
  error.SetVisible(false);

  Panel& confirm = AddPopup(*panel_, "Confirm", {Anchor::Center, 0, 0, 700, 400});
  AddLabel(confirm, "Heading", {Anchor::Top, 0, 20, 640, 50});
  AddLabel(confirm, "SubHeading", {Anchor::Top, 0, 80, 640, 40});
  AddLabel(confirm, "Fee", {Anchor::Center, 0, 20, 640, 40});
  AddButton(confirm, "Accept", "PLAY", {Anchor::BottomRight, -40, -20, 200, 56},
            [this] { Continue(); });
  AddButton(confirm, "Close", "CLOSE", {Anchor::BottomLeft, 40, -20, 200, 56},
            [this] { CloseConfirmation(); });
  confirm.SetVisible(false);
  panel_->SetVisible(false);

  // Added to the UI itself and not to the page panel, so it can stay up while the page is hidden.
  loading_ = &scene_.ui.Add<Panel>(kLoading);
  loading_->Add<Image>("Bar").SetPicture("loading");
  loading_->SetVisible(false);
}

SquadPageTWO::~SquadPageTWO() {
  // Pending delayed calls hold this page's pointer and have to be dropped before the page goes.
  scene_.scheduler.CancelOwner(this);
  scene_.ui.root().Remove(kLoading);
  scene_.ui.root().Remove(kPanel);
}

bool SquadPageTWO::ListsOpponent() { return C::PlayModeSelected >= 0 && C::PlayModeSelected <= 3; }

void SquadPageTWO::showMe(int from) {
  shownFrom = from;
  C::pageName = "squads";
  C::menuTitle = "PLAYER LIST";
  panel_->Get<Label>("Title").SetText("PLAYER LIST");
  panel_->Get("Opponent").SetVisible(ListsOpponent());
  panel_->Get("Error").SetVisible(false);
  panel_->Get("Confirm").SetVisible(false);
  SetSquadPage();
  panel_->SetVisible(true);
}

void SquadPageTWO::ShowAgain() {
  C::pageName = "squads";
  SetSquadPage();
  panel_->SetVisible(true);
}

void SquadPageTWO::hideMe() { panel_->SetVisible(false); }

void SquadPageTWO::SetSquadPage() {
  FillSide(panel_->Get<Panel>("Mine"), C::myTeamIndex, true);
  if (ListsOpponent()) FillSide(panel_->Get<Panel>("Opponent"), C::opponentTeamIndex, false);
}

void SquadPageTWO::FillSide(Panel& side, int teamIndex, bool mine) {
  TeamInfo* team = TeamAt(teamIndex);
  side.Get<Label>("Name").SetText(
      !team ? "" : team->abbrevation == "UAE" ? UpperCase(team->abbrevation) : team->teamName);
  side.Get<Image>("Flag").SetPicture(team ? team->abbrevation : "");
  for (int i = 0; i < kListedPlayers; ++i) {
    Button& row = side.Get<Button>("Row" + std::to_string(i));
    // With no team, or a roster shorter than the list, the spare rows are hidden and the loop does
    // not index past PlayerList.
    const bool listed = team && i < static_cast<int>(team->PlayerList.size());
    row.SetVisible(listed);
    if (!listed) continue;
    PlayerInfo& p = team->PlayerList[i];
    // The shortened name goes into the record itself, so the editor and a later save get it too.
    // Refilling does not cut it further, as a cut name has 10 characters and the limit is 12.
    p.PlayerName = ListedPlayerName(p.PlayerName);
    row.SetText(UpperCase(p.PlayerName) + (p.isCaptain ? " (C)" : ""));
    row.Get<Image>("Role").SetPicture(RolePicture(p, i, mine));
  }
}

void SquadPageTWO::editTeam(int row) {
  if (row < kListedPlayers) {
    C::EditTeamIndex = C::myTeamIndex;
    C::EditPlayerIndex = row;
  } else {
    C::EditTeamIndex = C::opponentTeamIndex;
    C::EditPlayerIndex = row - kListedPlayers;
  }
  auto* editor = scene_.ui.FindScreen<EditPlayersTWO>();
  if (!editor) return;
  // The page hides first because EditPlayerInfo shows it again when the player does not exist, and
  // hiding afterwards would undo that.
  hideMe();
  editor->EditPlayerInfo();
}

void SquadPageTWO::ShowError(const std::string& message) {
  panel_->Get<Label>("Error/Text").SetText(message);
  panel_->Get("Error").SetVisible(true);
}

int SquadPageTWO::ValidateTeam() {
  TeamInfo* mine = TeamAt(C::myTeamIndex);
  TeamInfo* opponent = ListsOpponent() ? TeamAt(C::opponentTeamIndex) : nullptr;
  static const TeamInfo kNoTeam;
  // A side that names no team has no captain: it fails the first check of its side.
  int id = SquadFailure(mine ? *mine : kNoTeam,
                        ListsOpponent() ? (opponent ? opponent : &kNoTeam) : nullptr);
  // Only squads that passed are ordered, so the first captain and keeper found are the only listed
  // ones.
  if (id == 0 && mine) {
    ApplySquadOrder(*mine);
    if (opponent) ApplySquadOrder(*opponent);
  }
  if (id != 0) {
    ShowError(SquadFailureMessage(id));
    return id;
  }
  if (C::PlayModeSelected >= 0 && C::PlayModeSelected <= 5) OpenConfirmation();
  return 0;
}

void SquadPageTWO::OpenConfirmation() {
  const int mode = C::PlayModeSelected;
  std::string heading;
  // The challenge modes keep this 1, in line with Continue, which refuses fewer than one ticket.
  // The fee is only displayed here, not taken.
  int fee = 1;
  if (mode <= 3) {
    const int index = C::oversSelectedIndex;
    const bool known = index >= 0 && index < static_cast<int>(C::Overs.size());
    if (!known) engine::log::Warn("overs index " + std::to_string(index) + " names no length");
    heading = std::to_string(known ? C::Overs[index] : 0) + " OVERS MATCH";
    fee = FeeFor(mode, index).value_or(0);
  } else {
    heading = std::string(kModeTitles[mode]) + " CHALLENGE";
  }
  Panel& confirm = panel_->Get<Panel>("Confirm");
  confirm.Get<Label>("Heading").SetText(heading);
  confirm.Get<Label>("SubHeading").SetText(kModeTitles[mode]);
  confirm.Get<Label>("Fee").SetText(EntryFeeLine(fee));
  C::pageName = "EFPopup";
  confirm.SetVisible(true);
}

void SquadPageTWO::CloseConfirmation() {
  panel_->Get("Confirm").SetVisible(false);
  C::pageName = "squads";
}

void SquadPageTWO::Continue() {
  const int mode = C::PlayModeSelected;
  if (mode == 4 || mode == 5) {
    // The challenge's ticket is taken here; without one the match does not start.
    if (C::tickets < 1) {
      // Closed first so that the error stands alone and pageName is back to "squads".
      CloseConfirmation();
      ShowError("You need more Tickets!");
      return;
    }
    ModeContext context = ModeContext::Installed(0);
    TakeChallengeFee(context, mode);
  }
  ConfigureGameBeforeToss();
}

void SquadPageTWO::ConfigureGameBeforeToss() {
  C::GameStartsFromSave = false;
  loading_->SetVisible(true);
  panel_->Get("Confirm").SetVisible(false);
  hideMe();
  SetTeamIndex();
  SetSquadPage();
  SavePlayerPrefs::SetTeamList();
  // Passing this page as owner lets the destructor cancel the call if the page goes within the 1.5
  // seconds.
  scene_.scheduler.AfterReal(kNextPageDelay, [this] { GoNextPage(); }, this);
}

void SquadPageTWO::SetTeamIndex() {
  // The player's team bats when both tests agree. First innings and batting first gives true ==
  // true; second innings after bowling first gives false == false; second innings after batting
  // first gives false == true, so the opponent bats.
  const bool myTeamBats = (C::currentInnings == 0) == (C::meFirstBatting == 1);
  C::BattingTeamIndex = myTeamBats ? C::myTeamIndex : C::opponentTeamIndex;
  C::BowlingTeamIndex = myTeamBats ? C::opponentTeamIndex : C::myTeamIndex;
}

void SquadPageTWO::GoNextPage() {
  if (C::PlayModeSelected <= 3) {
    MenuLinks::Run(scene_.links.openToss, "toss page");
    if (scene_.clock.TimeScale() == 0) loading_->SetVisible(false);
    else scene_.scheduler.AfterReal(kLoadingHideDelay, [this] { loading_->SetVisible(false); }, this);
    return;
  }
  C::SceneIsLoading = true;
  // The challenge modes have no toss page. The game is initialised before the scene load is asked
  // for, and the loading panel is left up.
  LoadPlayerPrefs::InitializeGame();
  loading_->Get<Image>("Bar").SetFill(0);
  MenuLinks::Run(scene_.links.loadScene, "scene loader", "Ground");
}

void SquadPageTWO::Back() {
  auto& links = scene_.links;
  auto teamSelection = [this] {
    if (auto* teams = scene_.ui.FindScreen<TeamSelectionTWO>()) teams->showMe();
  };
  // Modes 1 and 2 go to team selection unless the saved "tour" key or the stage shows a tournament
  // under way. Mode 3 does not use team selection; its stage picks the groups or the play-offs.
  switch (C::PlayModeSelected) {
    case 1:
      if (ProgressStores::Secure().HasKey("tour")) MenuLinks::Run(links.openFixtures, "knockout fixtures");
      else teamSelection();
      break;
    case 2:
      if (C::ZenithIndiaTournamentStage >= 1) MenuLinks::Run(links.openLeaguePlayOff, "league play-offs");
      else teamSelection();
      break;
    case 3:
      if (C::WCTournamentStage < 1) MenuLinks::Run(links.openWorldCupLeague, "World Cup groups");
      else MenuLinks::Run(links.openWorldCupPlayOff, "World Cup play-offs");
      break;
    case 4: MenuLinks::Run(links.openSuperOverLevels, "super-over levels"); break;
    case 5:
      MenuLinks::Run(links.openChaseSubLevels, "chase sub-levels", C::CTLevelId);
      break;
    default: teamSelection(); break;
  }
  hideMe();
}

}  // namespace crease
