/*
 * Fills an edit panel from one player's record, lets the toggles change working copies, and writes
 * the record back on save. The squad page sets the team and player indices in CONTROLLER and calls
 * EditPlayerInfo, which loads the copies and then the controls. While the panel is open, the
 * toggle handlers keep the keeper and bowling choices apart; SavePlayerInfo then reads the toggles
 * themselves and stores the teams. Save and cancel both leave through Close, which shows the squad
 * page again, refilled.
 */
#include "game/core/player_editor.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/core/squad_page.h"
#include "game/core/squad_rules.h"
#include "game/persistence/save_player_prefs.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/text_utils.h"

namespace crease {

using C = CONTROLLER;

namespace {

// Looks the player up afresh on each call from the two CONTROLLER indices and returns null when
// either names nothing. The pointer goes straight into PlayerList, so it must not be kept across a
// change to that vector's size.
PlayerInfo* EditedPlayer() {
  TeamInfo* team = TeamAt(C::EditTeamIndex);
  if (!team) return nullptr;
  const int p = C::EditPlayerIndex;
  auto& players = team->PlayerList;
  if (p < 0 || p >= static_cast<int>(players.size())) return nullptr;
  return &players[p];
}

std::string KindName(int kind) { return "Kind" + std::to_string(kind); }

}  // namespace

EditPlayersTWO::EditPlayersTWO(MenuScene scene) : scene_(scene) {
  panel_ = &AddPanel(scene_.ui.root(), kPanel, {Anchor::Center, 0, 0, 1000, 660});
  AddLabel(*panel_, "Title", {Anchor::Top, 0, 10, 500, 44});
  panel_->Add<Image>("Flag").SetLayout({Anchor::TopLeft, 20, 10, 60, 40});
  TextInput& name = panel_->Add<TextInput>("Name");
  name.SetLayout({Anchor::Top, 0, 70, 500, 50});
  AddButton(*panel_, "ClearName", "X", {Anchor::Top, 280, 70, 50, 50}, [this] {
    Touched();
    panel_->Get<TextInput>("Name").SetText("");
  });
  auto toggle = [this](const char* id, const char* text, float x, float y,
                       std::function<void(bool)> handler) -> Toggle& {
    Toggle& t = panel_->Add<Toggle>(id);
    t.SetText(text);
    t.SetLayout({Anchor::TopLeft, x, y, 200, 44});
    t.SetHandler([this, handler = std::move(handler)](bool on) {
      Touched();
      handler(on);
    });
    return t;
  };
  toggle("Captain", "CAPTAIN", 60, 150, [](bool) {});
  toggle("Keeper", "WICKET KEEPER", 300, 150, [this](bool on) { WicketKeeperChoosed(on); });
  // Pairs and groups keep one choice: turning the chosen one off turns it back on.
  auto pair = [this](const char* prefix, bool left) {
    return [this, prefix, left](bool on) {
      if (!on) {
        panel_->Get<Toggle>(std::string(prefix) + (left ? "Left" : "Right")).SetOn(true);
        return;
      }
      SelectHand(prefix, left);
    };
  };
  toggle("BatLeft", "LEFT HAND", 60, 220, pair("Bat", true));
  toggle("BatRight", "RIGHT HAND", 300, 220, pair("Bat", false));
  const char* kinds[] = {"NONE", "MEDIUM FAST", "SPIN", "OFF SPIN", "MEDIUM PACE"};
  for (int kind = 0; kind <= 4; ++kind) {
    toggle(KindName(kind).c_str(), kinds[kind], 20 + kind * 190.0f, 300, [this, kind](bool on) {
      if (!on) {
        panel_->Get<Toggle>(KindName(kind)).SetOn(true);
        return;
      }
      SelectKind(kind);
      // SelectKind must come first, because BowlerTypeChoosed reads the toggles through
      // SelectedKind and treats kind 0 as no bowling.
      BowlerTypeChoosed(BowlingKindToggleValue(kind));
    });
  }
  toggle("BowlLeft", "LEFT ARM", 60, 380, pair("Bowl", true));
  toggle("BowlRight", "RIGHT ARM", 300, 380, pair("Bowl", false));

  AddButton(*panel_, "Save", "SAVE", {Anchor::BottomRight, -20, -20, 200, 56},
            [this] { SavePlayerInfo(); });
  AddButton(*panel_, "Cancel", "CANCEL", {Anchor::BottomLeft, 20, -20, 200, 56},
            [this] { CancelEdit(); });

  Panel& error = AddPanel(*panel_, "Error", {Anchor::Bottom, 0, -90, 700, 50});
  error.Add<Label>("Text");
  error.SetVisible(false);

  Panel& discard = AddPopup(*panel_, "Discard", {Anchor::Center, 0, 0, 640, 280});
  discard.Add<Label>("Text").SetText(kDiscardQuestion);
  AddButton(discard, "Yes", "YES", {Anchor::BottomLeft, 40, -20, 200, 56},
            [this] { YesButton(); });
  AddButton(discard, "No", "NO", {Anchor::BottomRight, -40, -20, 200, 56},
            [this] { NoButton(); });
  discard.SetVisible(false);
  panel_->SetVisible(false);
}

// The button and toggle handlers hold this editor's pointer, so the panel has to leave the UI
// together with it.
EditPlayersTWO::~EditPlayersTWO() { scene_.ui.root().Remove(kPanel); }

void EditPlayersTWO::EditPlayerInfo() {
  PlayerInfo* player = EditedPlayer();
  if (!player) {
    engine::log::Warn("player editor: team " + std::to_string(C::EditTeamIndex) + " player " +
                      std::to_string(C::EditPlayerIndex) + " does not exist");
    // The squad page hid itself before calling here; without this no page would be left on screen.
    if (auto* squads = scene_.ui.FindScreen<SquadPageTWO>()) squads->ShowAgain();
    return;
  }
  C::pageName = "edit";
  C::menuTitle = "EDIT PLAYER";
  panel_->Get<Label>("Title").SetText("EDIT PLAYER");
  edited = false;
  panel_->Get<Label>("Error/Text").SetText("");
  panel_->Get("Error").SetVisible(false);
  panel_->Get("Discard").SetVisible(false);
  // The copies are loaded before the two calls below, which read and correct them.
  isKeeper = player->isKeeper;
  bowlingRank = player->BowlerList.bowlingRank;
  SetPlayerInfo();
  SetBowlerType();
  panel_->SetVisible(true);
}

void EditPlayersTWO::SetPlayerInfo() {
  PlayerInfo* player = EditedPlayer();
  if (!player) return;
  // A record marked as both keeper and bowler opens as a bowler. This settles the clash before
  // SetBowlerType, which would settle it the other way and clear the rank.
  if (!bowlingRank.empty()) isKeeper = false;
  panel_->Get<Image>("Flag").SetPicture(C::TeamList[C::EditTeamIndex].abbrevation);
  // The input shows upper case, so the comparison text is kept in upper case too; comparing with
  // the record would report a mixed-case name as changed. Saving the untouched text therefore
  // stores the upper-case form.
  openedName_ = UpperCase(player->PlayerName);
  panel_->Get<TextInput>("Name").SetText(openedName_);
  panel_->Get<Toggle>("Captain").SetOn(player->isCaptain);
  panel_->Get<Toggle>("Keeper").SetOn(isKeeper);
  SelectHand("Bat", player->BatsmanList.BattingHand == "L");
}

void EditPlayersTWO::SetBowlerType() {
  PlayerInfo* player = EditedPlayer();
  if (!player) return;
  if (isKeeper) bowlingRank.clear();
  const int kind = BowlingKindOfCode(bowlingRank);
  SelectKind(kind);
  ShowBowlingHands(kind != 0);
  if (kind != 0) SelectHand("Bowl", player->BowlerList.BowlingHand == "L");
}

// Turning keeper on drops the bowling choice at once: the rank is cleared, the arm toggles are
// hidden and the kind goes to NONE. Turning it off does not bring the earlier kind back.
void EditPlayersTWO::WicketKeeperChoosed(bool on) {
  if (!on) {
    isKeeper = false;
    return;
  }
  isKeeper = true;
  bowlingRank.clear();
  ShowBowlingHands(false);
  SelectKind(0);
}

void EditPlayersTWO::BowlerTypeChoosed(int value) {
  if (value < 1 || SelectedKind() == 0) {
    ShowBowlingHands(false);
    bowlingRank.clear();
    return;
  }
  ShowBowlingHands(true);
  // The toggle value is the stored code plus one, as 0 means no bowling: SPIN is kind 2, value 3,
  // code "2".
  bowlingRank = std::to_string(value - 1);
  isKeeper = false;
  panel_->Get<Toggle>("Keeper").SetOn(false);
  // A bowler needs an arm. Right is chosen only if neither toggle is on, so an arm picked earlier
  // stays.
  if (!panel_->Get<Toggle>("BowlLeft").on() && !panel_->Get<Toggle>("BowlRight").on())
    SelectHand("Bowl", false);
}

void EditPlayersTWO::SavePlayerInfo() {
  PlayerInfo* player = EditedPlayer();
  if (!player) return;
  const std::string typed = panel_->Get<TextInput>("Name").text();
  // The check precedes the writes, so a refused name leaves the record as it was and the panel
  // open.
  if (auto problem = PlayerNameProblem(typed)) {
    ShowError(*problem);
    return;
  }
  panel_->Get("Error").SetVisible(false);
  player->PlayerName = StoredPlayerName(typed);

  auto& team = C::TeamList[C::EditTeamIndex].PlayerList;
  if (panel_->Get<Toggle>("Captain").on()) {
    // Clears the mark on the whole roster, rows beyond the listed ones included, so that one
    // captain remains. Turning the toggle off names no successor; if that leaves the side without
    // a captain, the squad page's ValidateTeam asks for one.
    for (PlayerInfo& other : team) other.isCaptain = false;
    player = EditedPlayer();
    player->isCaptain = true;
  } else {
    player->isCaptain = false;
  }
  if (panel_->Get<Toggle>("Keeper").on()) {
    for (PlayerInfo& other : team) other.isKeeper = false;
    player->isKeeper = true;
  } else {
    player->isKeeper = false;
  }
  if (panel_->Get<Toggle>("BatRight").on()) {
    player->BatsmanList.BattingHand = "R";
    player->BatsmanList.Style = "Right Hand Batsman";
  } else if (panel_->Get<Toggle>("BatLeft").on()) {
    player->BatsmanList.BattingHand = "L";
    player->BatsmanList.Style = "Left Hand Batsman";
  }
  ApplyBowlingKind(player->BowlerList, SelectedKind(),
                   panel_->Get<Toggle>("BowlLeft").on() ? "L" : "R");

  SavePlayerPrefs::SetTeamList();
  Close();
}

void EditPlayersTWO::CancelEdit() {
  // Typing has no handler here that calls Touched, so a changed name is found by comparison.
  if (panel_->Get<TextInput>("Name").text() != openedName_) edited = true;
  if (!edited) {
    Close();
    return;
  }
  panel_->Get("Discard").SetVisible(true);
}

void EditPlayersTWO::YesButton() {
  panel_->Get("Discard").SetVisible(false);
  Close();
}

void EditPlayersTWO::NoButton() {
  panel_->Get("Discard").SetVisible(false);
  EditPlayerInfo();
}

void EditPlayersTWO::Close() {
  panel_->SetVisible(false);
  if (auto* squads = scene_.ui.FindScreen<SquadPageTWO>()) squads->ShowAgain();
}

void EditPlayersTWO::ShowError(const std::string& message) {
  panel_->Get<Label>("Error/Text").SetText(message);
  panel_->Get("Error").SetVisible(true);
}

void EditPlayersTWO::SelectKind(int kind) {
  for (int k = 0; k <= 4; ++k) panel_->Get<Toggle>(KindName(k)).SetOn(k == kind);
}

int EditPlayersTWO::SelectedKind() const {
  for (int k = 0; k <= 4; ++k)
    if (panel_->Get<Toggle>(KindName(k)).on()) return k;
  return 0;
}

void EditPlayersTWO::SelectHand(const char* prefix, bool left) {
  panel_->Get<Toggle>(std::string(prefix) + "Left").SetOn(left);
  panel_->Get<Toggle>(std::string(prefix) + "Right").SetOn(!left);
}

void EditPlayersTWO::ShowBowlingHands(bool shown) {
  panel_->Get("BowlLeft").SetVisible(shown);
  panel_->Get("BowlRight").SetVisible(shown);
}

}  // namespace crease
