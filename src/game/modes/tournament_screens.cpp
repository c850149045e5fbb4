/*
 * Runs the tournament pages on top of GroupStage and KnockoutLadder. A page builds its widgets
 * once, hidden; ShowMe then loads the tournament, moves it on to the player's next match, and
 * Render rewrites the widgets from the resulting step. Buttons act on that stored step, and
 * callbacks tell the host what to open. The two base classes hold this flow, while the derived
 * pages choose the edition or ladder. Team indices, fixtures and tables are shared through
 * CONTROLLER, so pages depend on what was last loaded there.
 */
#include "game/modes/tournament_screens.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/modes/entry_fees.h"
#include "game/modes/mode_popup.h"
#include "game/modes/points_table.h"
#include "game/modes/text_fields.h"
#include "game/persistence/saved_match.h"

namespace crease {

using namespace engine::ui;

std::string TeamNameOf(int team) {
  // The name is looked up in the team list; an index that is not found still yields readable text,
  // so 42 without an entry becomes "TEAM 42".
  if (const TeamInfo* found = TeamAt(team)) return found->teamName;
  return "TEAM " + std::to_string(team);
}

std::string FixtureTitle(int team1, int team2) {
  return TeamNameOf(team1) + " VS " + TeamNameOf(team2);
}

namespace {
// A match of this mode was left unfinished: "PLAY" resumes it instead of starting anew.
bool HasSavedMatch(int mode) {
  // ReadFile takes no mode, so PlayModeSelected is switched for the read and then put back. A
  // return added between the two assignments would leave the wrong mode selected for the rest of
  // the game.
  const int current = CONTROLLER::PlayModeSelected;
  CONTROLLER::PlayModeSelected = mode;
  const bool saved = !AutoSave::ReadFile().empty();
  CONTROLLER::PlayModeSelected = current;
  return saved;
}
// A tournament page's entry fee and its play button, shown while the player has a match.
void ShowPlay(Element& panel, ModeContext& context, bool playing, int mode) {
  panel.Get<Label>("Fee").SetText(EntryFeeLine(GenerateAmount(context)));
  Button& play = panel.Get<Button>("Play");
  play.SetVisible(playing);
  play.SetText(HasSavedMatch(mode) ? "RESUME" : "PLAY");
}
// The player's match of the page starts (or resumes): false without the tickets for it.
bool StartPlayerMatch(UiRoot& ui, ModeContext& context, int mode) {
  // Having exactly the fee is enough: with a fee of 3, 3 tickets pass and 2 open the popup.
  // Nothing is deducted here.
  if (CONTROLLER::tickets < GenerateAmount(context)) {
    ShowInsufficientTickets(ui);
    return false;
  }
  // Asked again at the press rather than taken from the button text, so the flag follows the save
  // as it is now.
  CONTROLLER::GameStartsFromSave = HasSavedMatch(mode);
  return true;
}
void AskReset(UiRoot& ui, std::function<void()> onYes) {
  // The popup is created on the first request and reused afterwards.
  if (!ui.FindScreen<ModePopup>()) ui.AddScreen<ModePopup>(ui);
  ui.Screen<ModePopup>().Ask("incompletePopup2", "RESET TOURNAMENT",
                             "Restart Tournament? (All progress will be lost)", std::move(onYes));
}
}  // namespace

// --- Group stage pages ---

GroupStageScreen::GroupStageScreen(UiRoot& ui, ModeContext& context, const std::string& panelName,
                                   const std::string& title)
    : ui_(ui), context_(context), panel_(ui.Add<Panel>(panelName)) {
  panel_.SetVisible(false);
  AddLabel(panel_, "Title").SetText(title);
  AddLabel(panel_, "NextMatch");
  AddLabel(panel_, "Status");
  AddLabel(panel_, "Fee");
  panel_.Add<Panel>("Fixtures");
  // The handlers capture this, so the page must stay at the same address for as long as its
  // buttons can fire.
  AddButton(panel_, "Play", "PLAY").SetHandler([this] { Play(); });
  AddButton(panel_, "Continue", "CONTINUE").SetHandler([this] {
    // Render hides this button in the other states; the check also covers a press that arrives
    // before any stage was loaded.
    if (!stage_ || next_ != GroupStage::Next::Qualified) return;
    // The stage is switched over before the host is told, because the ladder page opened by the
    // callback loads what is there at that moment.
    stage_->StartPlayOffs();
    HideMe();
    if (onPlayOffs) onPlayOffs();
  });
  AddButton(panel_, "PointsTable", "POINTS TABLE").SetHandler([this] {
    if (onPointsTable) onPointsTable();
  });
  AddButton(panel_, "Reset", "RESET").SetHandler([this] {
    // Nothing is reset until the player confirms: this inner function is the popup's yes handler.
    // The stage may be empty if the page was never loaded.
    AskReset(ui_, [this] {
      if (stage_) stage_->Reset();
      HideMe();
      if (onReset) onReset();
    });
  });
}

GroupEdition ZenithIndiaLeague::Edition() const {
  // Anything other than "PAK" maps to the Indian edition, unknown names included, which is why
  // ShowMe and UpdateTournamentData ask HasEdition first.
  return CONTROLLER::tournamentType == "PAK" ? GroupEdition::ZenithPak : GroupEdition::ZenithIndia;
}

bool ZenithIndiaLeague::HasEdition() const {
  return CONTROLLER::tournamentType == "PAK" || CONTROLLER::tournamentType == "Zenith";
}

void GroupStageScreen::ShowMe() {
  if (!HasEdition()) {
    engine::log::Warn("league of unknown edition '" + CONTROLLER::tournamentType + "'; nothing loaded");
    return;
  }
  // A new stage replaces the previous one at each showing, so the page starts from loaded data and
  // not from what it held before.
  stage_.emplace(context_, Edition());
  stage_->Load();
  // Has to follow Load. The returned step drives the texts, the visible buttons and what Play and
  // Continue accept.
  next_ = stage_->ConsumeFixtures();
  // A tournament that has only just started has no progress to lose, so there is nothing to reset.
  panel_.Get<Button>("Reset").SetInteractable(!stage_->startedFresh());
  Render();
  panel_.SetVisible(true);
  // Called last, once the page is rendered and visible, so the host can open another page over it
  // without this method undoing that.
  if (next_ == GroupStage::Next::Eliminated && onEnded) onEnded();
}

void GroupStageScreen::HideMe() { panel_.SetVisible(false); }

GroupStage::Next GroupStageScreen::UpdateTournamentData(const std::string& resultText) {
  // For an unknown edition nothing is loaded or applied, and the caller gets the previous step
  // back.
  if (!HasEdition()) return next_;
  // The stage loaded by ShowMe is reused; it is loaded here only when the page has not been opened
  // since it was built.
  if (!stage_) {
    stage_.emplace(context_, Edition());
    stage_->Load();
  }
  next_ = stage_->ApplyPlayerResult(resultText);
  Render();
  if (next_ == GroupStage::Next::Eliminated && onEnded) onEnded();
  return next_;
}

void GroupStageScreen::Play() {
  if (next_ != GroupStage::Next::PlayerMatch) return;
  // Too few tickets leave the page visible behind the popup, and onPlay is not called.
  if (!StartPlayerMatch(ui_, context_, ModeNumberOf(Edition()))) return;
  HideMe();
  if (onPlay) onPlay();
}

void GroupStageScreen::Render() {
  const bool playing = next_ == GroupStage::Next::PlayerMatch;
  // The fixture is optional: with no stage or no current fixture, the next match line is left
  // blank.
  std::optional<GroupFixture> f = stage_ ? stage_->CurrentFixture() : std::nullopt;
  panel_.Get<Label>("NextMatch").SetText(playing && f ? FixtureTitle(f->team1, f->team2) : "");
  std::string status;
  switch (next_) {
    case GroupStage::Next::PlayerMatch: {
      // The number is one past myMatches, so a count of 2 reads "MATCH 3".
      status = "MATCH " + std::to_string(GlobalsOf(Edition()).myMatches + 1);
      break;
    }
    case GroupStage::Next::Qualified: status = "QUALIFIED FOR THE PLAY-OFFS"; break;
    case GroupStage::Next::Eliminated: status = "YOUR TEAM IS OUT OF THE TOURNAMENT"; break;
    case GroupStage::Next::InPlayOffs: status = "PLAY-OFFS"; break;
  }
  panel_.Get<Label>("Status").SetText(status);
  ShowPlay(panel_, context_, playing, ModeNumberOf(Edition()));
  panel_.Get<Button>("Continue").SetVisible(next_ == GroupStage::Next::Qualified);

  // The player's fixtures in order, with the results of those already played.
  std::vector<std::pair<std::string, std::string>> rows;
  if (stage_) {
    const std::vector<std::string> results = stage_->Results();
    const int me = CONTROLLER::myTeamIndex;
    // Counts the player's fixtures only, because results are matched to them by position. For team
    // 0 with fixtures 0-1, 2-3, 0-4 and one result, the 0-1 row gets that result, 2-3 is skipped,
    // and 0-4 gets an empty one.
    size_t played = 0;
    for (const std::string& text : GlobalsOf(Edition()).fixtures) {
      std::optional<GroupFixture> fx = ParseGroupFixture(text);
      if (!fx || !fx->Involves(me)) continue;
      rows.push_back({FixtureTitle(fx->team1, fx->team2),
                      played < results.size() ? results[played] : ""});
      ++played;
    }
  }
  Element& list = panel_.Get("Fixtures");
  // The builder only gives a row its labels. The texts are written in the loop below, for all rows
  // alike.
  SyncRows(list, "Row", rows.size(), [](Panel& row, size_t) {
    row.Add<Label>("Teams");
    row.Add<Label>("Result");
  });
  for (size_t i = 0; i < rows.size(); ++i) {
    list.Get<Label>("Row" + std::to_string(i) + "/Teams").SetText(rows[i].first);
    list.Get<Label>("Row" + std::to_string(i) + "/Result").SetText(rows[i].second);
  }
}

// --- Points tables ---

PointsTableView::PointsTableView(UiRoot& ui, const std::string& panelName)
    : panel_(ui.Add<Panel>(panelName)) {
  panel_.SetVisible(false);
  AddButton(panel_, "Back", "BACK").SetHandler([this] {
    HideMe();
    if (onBack) onBack();
  });
}

void PointsTableView::FillRows(Element& list, const std::vector<int>& order,
                               const std::vector<std::string>& table) {
  static const char* columns[] = {"Team", "Played", "Won", "Lost", "Tied", "Points", "NRR"};
  // Record field for each column, in step with the names above; -1 stands for the team name, which
  // is not in the record. Field 4 is not shown: in "a&b&c&d&e&f&g", Tied is d, Points is f and NRR
  // is g. Both arrays must keep the same length.
  static const int fieldOf[] = {-1, 0, 1, 2, 3, 5, 6};
  SyncRows(list, "Row", order.size(), [](Panel& row, size_t) {
    for (const char* c : columns) row.Add<Label>(c);
  });
  for (size_t i = 0; i < order.size(); ++i) {
    Element& row = list.Get("Row" + std::to_string(i));
    const int team = order[i];
    std::vector<std::string> fields;
    // A team outside the table keeps its row and name, with the other columns blank.
    if (team >= 0 && team < static_cast<int>(table.size())) fields = SplitFields(table[team], '&');
    for (size_t c = 0; c < std::size(columns); ++c) {
      const int field = fieldOf[c];
      std::string text = field < 0 ? TeamNameOf(team)
                                   : (field < static_cast<int>(fields.size()) ? fields[field] : "");
      row.Get<Label>(columns[c]).SetText(text);
    }
  }
}

PointsTable::PointsTable(UiRoot& ui) : PointsTableView(ui, "PointsTable") {
  panel_.Add<Panel>("GroupA");
  panel_.Add<Panel>("GroupB");
}

void PointsTable::ShowMe() {
  const std::vector<std::string>& table = CONTROLLER::WCPointsTable;
  std::vector<int> a, b;
  // The whole table is sorted once and then split, which keeps standing order within each group.
  // An order of 5, 2, 7 with only team 2 in group B gives 5, 7 and 2.
  for (int team : SortPointsTable(table)) {
    const auto& groups = CONTROLLER::WCGroupDetails;
    // A team without a group entry gets an empty string and lands in group A, as does any value
    // other than "B".
    const std::string group = team < static_cast<int>(groups.size()) ? groups[team] : "";
    (group == "B" ? b : a).push_back(team);
  }
  FillRows(panel_.Get("GroupA"), a, table);
  FillRows(panel_.Get("GroupB"), b, table);
  panel_.SetVisible(true);
}

ZenithPointsTable::ZenithPointsTable(UiRoot& ui) : PointsTableView(ui, "ZenithPointsTable") {
  panel_.Add<Panel>("Table");
}

void ZenithPointsTable::ShowMe() {
  const std::vector<std::string>& table = CONTROLLER::ZenithIndiaPointsTable;
  FillRows(panel_.Get("Table"), SortPointsTable(table), table);
  panel_.SetVisible(true);
}

// --- Ladder pages ---

std::string LadderScreen::StageTitle(LadderKind kind, int stage, int index) {
  // League play-offs have their own names. The index matters only in stage 1, where two different
  // matches share the stage.
  if (kind == LadderKind::League) {
    switch (stage) {
      case 1: return index == 0 ? "QUALIFIER 1" : "ELIMINATOR";
      case 2: return "QUALIFIER 2";
      default: return "FINAL";
    }
  }
  // World Cup play-offs and the knockout tournament share these names; a stage past 2 is the
  // final.
  switch (stage) {
    case 0: return "LEAGUE MATCH";
    case 1: return "QUARTER FINALS";
    case 2: return "SEMI FINALS";
    default: return "FINAL";
  }
}

LadderScreen::LadderScreen(UiRoot& ui, ModeContext& context, const std::string& panelName)
    : ui_(ui), context_(context), panel_(ui.Add<Panel>(panelName)) {
  panel_.SetVisible(false);
  AddLabel(panel_, "Title");
  AddLabel(panel_, "NextMatch");
  AddLabel(panel_, "Status");
  AddLabel(panel_, "Fee");
  // Render looks these panels up by the same names, Stage0 to Stage3, so both loops must cover the
  // same range.
  for (int s = 0; s <= 3; ++s) panel_.Add<Panel>("Stage" + std::to_string(s));
  AddButton(panel_, "Play", "PLAY").SetHandler([this] { Play(); });
  AddButton(panel_, "Reset", "RESET").SetHandler([this] {
    AskReset(ui_, [this] {
      ResetTournament();
      HideMe();
      if (onReset) onReset();
    });
  });
}

void LadderScreen::ShowMe() {
  ladder_ = MakeLadder();
  // A ladder that cannot be loaded is still shown, as Stuck: the status says there is no fixture
  // and the play button is hidden. CheckForTeam runs only on a loaded ladder.
  if (!ladder_->Load()) {
    step_ = KnockoutLadder::Step::Stuck;
  } else {
    step_ = ladder_->CheckForTeam();
  }
  Render();
  panel_.SetVisible(true);
}

void LadderScreen::HideMe() { panel_.SetVisible(false); }

KnockoutLadder::Step LadderScreen::UpdateTournamentData() {
  if (!ladder_) {
    ladder_ = MakeLadder();
    // Nothing is applied or rendered in this case; the caller learns of it from the returned step.
    if (!ladder_->Load()) return step_ = KnockoutLadder::Step::Stuck;
  }
  step_ = ladder_->ApplyPlayerResult();
  Render();
  // Winning and going out both end the tournament. Render comes first because it still reads the
  // title and the tie text from the ladder.
  if ((step_ == KnockoutLadder::Step::Champion || step_ == KnockoutLadder::Step::Eliminated) &&
      onEnded)
    onEnded();
  return step_;
}

void LadderScreen::Play() {
  if (step_ != KnockoutLadder::Step::PlayerMatch) return;
  if (!StartPlayerMatch(ui_, context_, ModeNumber())) return;
  HideMe();
  if (onPlay) onPlay();
}

int LadderScreen::ModeNumber() const {
  // Without a ladder the page counts as mode 1. The number decides which saved match is looked up
  // for the button text and for resuming.
  if (!ladder_ || ladder_->kind() == LadderKind::Knockout) return 1;
  return ladder_->kind() == LadderKind::WorldCup ? 3 : 2;
}

void LadderScreen::Render() {
  const KnockoutLadder* l = ladder_.get();
  const bool playing = step_ == KnockoutLadder::Step::PlayerMatch;
  panel_.Get<Label>("Title").SetText(l ? StageTitle(l->kind(), l->stage(), l->index()) : "");
  panel_.Get<Label>("NextMatch").SetText(
      playing ? FixtureTitle(CONTROLLER::myTeamIndex, CONTROLLER::opponentTeamIndex) : "");
  std::string status;
  switch (step_) {
    case KnockoutLadder::Step::PlayerMatch: status = l ? StageTitle(l->kind(), l->stage(), l->index()) : ""; break;
    case KnockoutLadder::Step::Champion: status = "CHAMPIONS"; break;
    case KnockoutLadder::Step::Eliminated:
      // A tie lost on net run rate shows its own explanation instead of the general text.
      status = l && !l->tieText().empty() ? l->tieText() : "YOUR TEAM IS OUT OF THE TOURNAMENT";
      break;
    case KnockoutLadder::Step::Stuck: status = "NO FIXTURE TO PLAY"; break;
  }
  panel_.Get<Label>("Status").SetText(status);
  ShowPlay(panel_, context_, playing, ModeNumber());
  for (int s = 0; s <= 3; ++s) {
    Element& list = panel_.Get("Stage" + std::to_string(s));
    // Stage lists are filled only while the player has a match to play. In the other states the
    // list is empty and the rows go away.
    std::vector<LadderFixture> fixtures =
        l && playing ? ParseStageList(l->list(s)) : std::vector<LadderFixture>{};
    SyncRows(list, "Row", fixtures.size(), [](Panel& row, size_t) { row.Add<Label>("Teams"); });
    for (size_t i = 0; i < fixtures.size(); ++i) {
      const LadderFixture& f = fixtures[i];
      // A negative second team means the opponent is not known yet, shown as "INDIA VS ?".
      std::string text = f.team2 < 0 ? TeamNameOf(f.team1) + " VS ?" : FixtureTitle(f.team1, f.team2);
      list.Get<Label>("Row" + std::to_string(i) + "/Teams").SetText(text);
    }
  }
}

std::unique_ptr<KnockoutLadder> WorldCupPlayOff::MakeLadder() {
  return std::make_unique<KnockoutLadder>(context_, GroupEdition::WorldCup);
}

std::unique_ptr<KnockoutLadder> ZenithIndiaPlayOff::MakeLadder() {
  return std::make_unique<KnockoutLadder>(
      context_, CONTROLLER::tournamentType == "PAK" ? GroupEdition::ZenithPak : GroupEdition::ZenithIndia);
}

std::unique_ptr<KnockoutLadder> FixturesTWO::MakeLadder() {
  // Built without an edition, the same way as in StartKnockoutTournament and in the result update,
  // so all three work on the same tournament.
  return std::make_unique<KnockoutLadder>(context_);
}

void FixturesTWO::ResetTournament() {
  // The resume flag is cleared together with the saved match of mode 1, so the next match is not
  // taken for a resumed one.
  CONTROLLER::GameStartsFromSave = false;
  CONTROLLER::isFreeHitBall = false;
  DeleteSavedMatch(1);
  context_.secure.SetInt("T20Paid", 0);
  context_.secure.SetInt("T20TeamsSelected", 0);
  KnockoutLadder(context_).End();
  CONTROLLER::myTeamIndex = 0;
  CONTROLLER::menuTitle = "TEAM SELECTION";
}

std::string StartKnockoutTournament(ModeContext& context) {
  engine::Random random = context.Stream({20, 0});
  const std::string groups = DrawKnockoutGroups(CONTROLLER::TeamList, random);
  // Fixtures of an earlier tournament are cleared from the shared lists before the new text is
  // parsed.
  CONTROLLER::matchIndex = 0;
  CONTROLLER::quaterFinalList.clear();
  CONTROLLER::semiFinalList.clear();
  CONTROLLER::finalList.clear();
  const std::string text = KnockoutLadder::NewTournamentText(
      CONTROLLER::myTeamIndex, CONTROLLER::oversSelectedIndex, groups);
  // The same string is stored, parsed and returned, so storage, ladder and caller agree on the
  // draw.
  context.secure.SetString("tour", text);
  KnockoutLadder ladder(context);
  ladder.Parse(text);
  CONTROLLER::TournamentStage = 0;
  // Team 4 at overs index 1 gives "0&4&1&0&" followed by the group draw.
  CONTROLLER::tournamentStr = "0&" + std::to_string(CONTROLLER::myTeamIndex) + "&" +
                              std::to_string(CONTROLLER::oversSelectedIndex) + "&0&" + groups;
  return text;
}

}  // namespace crease
