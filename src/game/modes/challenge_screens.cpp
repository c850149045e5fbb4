/*
 * Builds the menu and result pages of the two challenge modes and turns button presses into ladder
 * calls. The pages hold little themselves: progress, chosen level and tickets sit in static
 * CONTROLLER fields that the ladder objects read and write, so separate ladder instances see the
 * same state. A super over goes from level button to PLAY to onPlay, a chase from main level to
 * sub-level to onPlay. Afterwards a result screen's ShowMe records the outcome and turns the match
 * counters into arcade XP, which its buttons then credit to the player.
 */
#include "game/modes/challenge_screens.h"

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/economy/match_earnings.h"
#include "game/modes/entry_fees.h"
#include "game/modes/group_stage.h"
#include "game/modes/mode_popup.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;

namespace {
// A challenge match costs one ticket: without it the notice shows and nothing starts.
bool HasChallengeTicket(UiRoot& ui) {
  if (CONTROLLER::tickets >= 1) return true;
  ShowInsufficientTickets(ui);
  return false;
}
std::string BowlingLine(int level) {
  return std::string("CHALLENGE ") + (SuperOverBowling(level) == "fast" ? "FAST BOWLING" : "SPIN BOWLING");
}
}  // namespace

// --- Super-over level page ---

SOLevelSelectionPage::SOLevelSelectionPage(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), ladder_(context), panel_(ui.Add<Panel>("SOLevelSelectionPage")) {
  panel_.SetVisible(false);
  Panel& levels = panel_.Add<Panel>("Levels");
  // Names count from 0 and captions from 1, so "Level0" reads "LEVEL 1". ShowMe finds the buttons
  // again by these names. The handlers capture this, so the page must stay at its address while
  // the buttons can be pressed.
  for (int i = 0; i < kSuperOverLevels; ++i) {
    AddButton(levels, "Level" + std::to_string(i), "LEVEL " + std::to_string(i + 1), {},
              [this, i] { LevelSelected(i); });
  }
  Panel& detail = panel_.Add<Panel>("Detail");
  detail.SetVisible(false);
  detail.Add<Label>("Bowling");
  detail.Add<Label>("Task");
  AddButton(detail, "Play", "PLAY", {}, [this] { Play(); });
}

// Load comes first because the loop reads the progress it fills in. With three levels completed,
// buttons 0 to 3 are enabled and 0 to 2 are green.
void SOLevelSelectionPage::ShowMe() {
  ladder_.Load();
  for (int i = 0; i < kSuperOverLevels; ++i) {
    Button& b = panel_.Get<Button>("Levels/Level" + std::to_string(i));
    b.SetInteractable(SuperOverLadder::CanChoose(i));
    b.SetColour(CONTROLLER::LevelCompletedArray[i] ? "green" : "");
  }
  // Hiding the detail panel takes PLAY away until a level is pressed again, so a selection from an
  // earlier visit can't be started by accident.
  panel_.Get("Detail").SetVisible(false);
  panel_.SetVisible(true);
}

void SOLevelSelectionPage::HideMe() { panel_.SetVisible(false); }

void SOLevelSelectionPage::LevelSelected(int level) {
  if (!SuperOverLadder::CanChoose(level)) return;
  selected_ = level;
  panel_.Get<Label>("Detail/Bowling").SetText(BowlingLine(level));
  panel_.Get<Label>("Detail/Task").SetText(SuperOverTaskText(level) + " 1 OVER");
  panel_.Get("Detail").SetVisible(true);
}

// The ticket test comes first so that a shortage brings up the notice; Choose tests tickets too,
// but refuses silently. The mode changes to 4 (super over) only after the ladder has accepted the
// level.
void SOLevelSelectionPage::Play() {
  if (!HasChallengeTicket(ui_)) return;
  if (!ladder_.Choose(selected_)) return;
  CONTROLLER::PlayModeSelected = 4;
  HideMe();
  // Calling an empty std::function throws, hence the test before the callbacks here and below.
  if (onPlay) onPlay();
}

// --- Chase pages ---

CTMenuScreen::CTMenuScreen(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), ladder_(context), panel_(ui.Add<Panel>("CTMenuScreen")) {
  panel_.SetVisible(false);
  for (int m = 0; m < kChaseMainLevels; ++m) {
    AddButton(panel_, "Main" + std::to_string(m), ChaseLevelLabel(m), {},
              [this, m] { LevelSelected(m); });
  }
}

// Opening the menu reloads the ladder, so this also runs when BACK returns from the sub-level
// page.
void CTMenuScreen::ShowMe() {
  ladder_.Load();
  for (int m = 0; m < kChaseMainLevels; ++m) {
    Button& b = panel_.Get<Button>("Main" + std::to_string(m));
    // CTLevelCompleted is the index of the main level reached, not a count: at 2, buttons 0 to 2
    // are open. SelectMainLevel applies the same limit.
    b.SetInteractable(m <= CONTROLLER::CTLevelCompleted);
    b.SetColour(CONTROLLER::MainLevelCompletedArray[m] ? "green" : "");
  }
  panel_.SetVisible(true);
}

void CTMenuScreen::HideMe() { panel_.SetVisible(false); }

void CTMenuScreen::LevelSelected(int main) {
  // Selecting sets CTLevelId, the ranges and the flags that the sub-level page displays, so it has
  // to precede that page's ShowMe.
  if (!ladder_.SelectMainLevel(main)) return;
  HideMe();
  if (!ui_.FindScreen<CTLevelSelectionPage>()) return;
  ui_.Screen<CTLevelSelectionPage>().ShowMe();
}

CTLevelSelectionPage::CTLevelSelectionPage(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), ladder_(context), panel_(ui.Add<Panel>("CTLevelSelectionPage")) {
  panel_.SetVisible(false);
  panel_.Add<Label>("Title");
  for (int s = 0; s < kChaseSubLevels; ++s) {
    Button& b = panel_.Add<Button>("Sub" + std::to_string(s));
    b.SetHandler([this, s] { LevelSelected(s); });
  }
  AddButton(panel_, "Back", "BACK", {}, [this] {
    HideMe();
    if (ui_.FindScreen<CTMenuScreen>()) ui_.Screen<CTMenuScreen>().ShowMe();
    if (onBack) onBack();
  });
}

// Does not load the ladder; it relies on CONTROLLER already holding the progress and the main
// level chosen. Ranges and flags are rebuilt at each showing, so a win recorded since the last one
// appears.
void CTLevelSelectionPage::ShowMe() {
  ladder_.SetOverRange();
  ladder_.RebuildSubLevelFlags();
  panel_.Get<Label>("Title").SetText(ChaseLevelLabel(CONTROLLER::CTLevelId));
  for (int s = 0; s < kChaseSubLevels; ++s) {
    Button& b = panel_.Get<Button>("Sub" + std::to_string(s));
    // The first sub-level of main level 0 reads "TARGET 14-16".
    b.SetText("TARGET " + std::to_string(CONTROLLER::StartRangeArray[s]) + "-" +
              std::to_string(CONTROLLER::EndRangeArray[s]));
    b.SetInteractable(ladder_.CanChooseSubLevel(s));
    b.SetColour(CONTROLLER::SubLevelCompletedArray[s] ? "green" : "");
  }
  panel_.SetVisible(true);
}

void CTLevelSelectionPage::HideMe() { panel_.SetVisible(false); }

void CTLevelSelectionPage::LevelSelected(int sub) {
  if (!HasChallengeTicket(ui_)) return;
  // The stream is keyed by the level chosen and the ladder position, so the same choice at the
  // same progress passes the same keys. Main level 2 with 3 sub-levels done gives 23; the factor
  // 10 keeps positions distinct because the sub-level count stays at 5 or below.
  engine::Random random = context_.Stream(
      {30, static_cast<uint64_t>(CONTROLLER::CTLevelId), static_cast<uint64_t>(sub),
       static_cast<uint64_t>(CONTROLLER::CTLevelCompleted * 10 + CONTROLLER::CTSubLevelCompleted)});
  if (!ladder_.ChooseSubLevel(sub, random)) return;
  CONTROLLER::PlayModeSelected = 5;
  HideMe();
  if (onPlay) onPlay();
}

// --- Result screens ---

int ChallengeArcadeXP(ModeContext& context, int mode) {
  return MultiplayerArcadeXP(ReadMatchCounters(context.secure, mode));
}

namespace {
void DeleteMatchCounters(ModeContext& context, int mode) {
  for (const std::string& key : MatchCounterKeys(mode)) context.secure.DeleteKey(key);
}
// Adds to the stored total rather than the one in memory, then writes the sum to both, so the two
// agree afterwards.
void AddWeeklyArcadeXP(ModeContext& context, int xp) {
  CONTROLLER::weekly_ArcadeXps = static_cast<int>(context.secure.GetInt("weeklyArcadeXP", 0)) + xp;
  context.secure.SetInt("weeklyArcadeXP", CONTROLLER::weekly_ArcadeXps);
}
std::string ArcadeXPText(int xp) { return "+" + std::to_string(xp) + " XP"; }
}  // namespace

// The XP has to be worked out before the counters are deleted. Deleting them keeps the same match
// from being counted into the week twice.
int TakeArcadeXP(ModeContext& context, int mode) {
  const int xp = ChallengeArcadeXP(context, mode);
  AddWeeklyArcadeXP(context, xp);
  DeleteMatchCounters(context, mode);
  return xp;
}

SuperOverResult::SuperOverResult(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), ladder_(context), panel_(ui.Add<Panel>("SuperOverResult")) {
  panel_.SetVisible(false);
  panel_.Add<Label>("Title");
  panel_.Add<Label>("Task");
  panel_.Add<Label>("ArcadeXP");
  AddButton(panel_, "Next", "NEXT LEVEL", {}, [this] { GoNextLevel(); });
  AddButton(panel_, "Replay", "REPLAY", {}, [this] { ReplayThisLevel(); });
  AddButton(panel_, "Ok", "OK", {}, [this] { MatchstatsScreenOKButton(); });
}

// The weekly total grows as soon as the screen opens, while the player's own XP waits in arcadeXP_
// until a button credits it.
void SuperOverResult::ShowMe(bool won) {
  context_.secure.SetInt("SOPaid", 0);
  if (won) ladder_.UpdateLevelId();
  arcadeXP_ = TakeArcadeXP(context_, 4);
  panel_.Get<Label>("Title").SetText(won ? "LEVEL COMPLETED" : "LEVEL FAILED");
  panel_.Get<Label>("Task").SetText(SuperOverTaskText(CONTROLLER::LevelId) + " 1 OVER");
  panel_.Get<Label>("ArcadeXP").SetText(ArcadeXPText(arcadeXP_));
  // The last level has no successor: winning level index 16 offers NEXT LEVEL, winning 17 does
  // not.
  panel_.Get<Button>("Next").SetVisible(won && CONTROLLER::LevelId + 1 < kSuperOverLevels);
  panel_.SetVisible(true);
}

void SuperOverResult::HideMe() { panel_.SetVisible(false); }

// Both refusals come before TakeEntryFee, so a press that is turned down costs nothing and leaves
// the XP uncredited for the next button.
void SuperOverResult::GoNextLevel() {
  if (!HasChallengeTicket(ui_)) return;
  if (!SuperOverLadder::CanChoose(CONTROLLER::LevelId + 1)) return;
  TakeEntryFee(context_, 4, 1);
  CreditArcadeXP();
  ladder_.Choose(CONTROLLER::LevelId + 1);
  HideMe();
  if (onPlay) onPlay();
}

void SuperOverResult::ReplayThisLevel() {
  if (!HasChallengeTicket(ui_)) return;
  TakeEntryFee(context_, 4, 1);
  CreditArcadeXP();
  // A lost over never reaches UpdateLevelId, which clears the saved match after a win, so a replay
  // has to clear it here.
  DeleteSavedMatch(4);
  ladder_.Choose(CONTROLLER::LevelId);
  HideMe();
  if (onPlay) onPlay();
}

// Zeroing the amount after saving makes a second call do nothing, whichever buttons are pressed.
void SuperOverResult::CreditArcadeXP() {
  if (arcadeXP_ > 0) SavePlayerPrefs::SaveUserArcadeXPs(arcadeXP_, arcadeXP_);
  arcadeXP_ = 0;
}

void SuperOverResult::MatchstatsScreenOKButton() {
  CreditArcadeXP();
  HideMe();
  if (onDone) onDone();
}

SuperChaseResult::SuperChaseResult(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), ladder_(context), panel_(ui.Add<Panel>("SuperChaseResult")) {
  panel_.SetVisible(false);
  panel_.Add<Label>("Title");
  panel_.Add<Label>("Target");
  panel_.Add<Label>("ArcadeXP");
  // The three buttons differ in caption only: each credits the XP, clears it, hides the screen and
  // hands over to onLevels.
  for (const char* name : {"Next", "Replay", "Ok"}) {
    Button& b = panel_.Add<Button>(name);
    b.SetText(std::string(name) == "Next" ? "NEXT" : std::string(name) == "Replay" ? "REPLAY" : "OK");
    b.SetHandler([this] {
      SavePlayerPrefs::SaveUserArcadeXPs(arcadeXP_, arcadeXP_);
      arcadeXP_ = 0;
      HideMe();
      if (onLevels) onLevels();
    });
  }
}

// The win flag is stored under the key that ChaseLadder::Load reads back. The ladder is updated
// before the screen appears, so the level pages opened from it already have the new progress.
void SuperChaseResult::ShowMe(bool won, bool replay) {
  context_.secure.SetInt("CTPaid", 0);
  CONTROLLER::CTWonMatch = won ? 1 : 0;
  context_.secure.SetInt("ctWonMatch", CONTROLLER::CTWonMatch);
  ladder_.UpdateChaseTargetLevel(won, replay);
  arcadeXP_ = TakeArcadeXP(context_, 5);
  panel_.Get<Label>("Title").SetText(won ? "TARGET CHASED" : "CHASE FAILED");
  panel_.Get<Label>("Target").SetText("TARGET " + std::to_string(CONTROLLER::TargetToChase));
  panel_.Get<Label>("ArcadeXP").SetText(ArcadeXPText(arcadeXP_));
  panel_.SetVisible(true);
}

void SuperChaseResult::HideMe() { panel_.SetVisible(false); }

}  // namespace crease
