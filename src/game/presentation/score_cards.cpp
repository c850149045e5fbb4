/*
 * Fills two cards from the team records, both built on one shared frame of title, rows, totals and
 * two buttons. Show picks the side from the current batting or bowling index, Refresh writes that
 * side's data, and only then is the panel made visible. SwitchSide flips team_ and refreshes in
 * place. On the bowling card a tap goes through the picker, which decides whether it counts, and
 * an accepted tap redraws the card. Nothing here watches the records, so a change made while a
 * card is up needs another Refresh.
 */
#include "game/presentation/score_cards.h"

#include "game/core/controller.h"
#include "game/presentation/card_text.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/text_utils.h"

namespace crease {

namespace {

// The other side of the match: the two teams are the batting and the bowling side.
int OtherSide(int team) {
  // An index that is not the batting side's yields the batting side, so the result is one of the
  // two teams in the match even for a stale value.
  return team == CONTROLLER::BattingTeamIndex ? CONTROLLER::BowlingTeamIndex
                                              : CONTROLLER::BattingTeamIndex;
}

// The card of either side: its "Switch" shows the other team, its "Continue" leaves.
Panel& BuildCard(engine::ui::UiRoot& ui, const char* name, Button::Handler switchSide,
                 Button::Handler leave) {
  // The handlers passed in capture the card that owns the panel, so that card must stay at its
  // address until its destructor removes the panel by the same name.
  Panel& panel = AddPanel(ui.root(), name, {Anchor::Center, 0, 0, 1000, 620});
  AddLabel(panel, "Title", {Anchor::Top, 0, 10, 600, 40});
  AddPanel(panel, "Rows", {Anchor::Top, 0, 60, 960, 440});
  AddLabel(panel, "Score", {Anchor::BottomLeft, 20, -60, 120, 32});
  AddLabel(panel, "Extras", {Anchor::BottomLeft, 150, -60, 160, 32});
  AddLabel(panel, "Overs", {Anchor::BottomLeft, 320, -60, 160, 32});
  AddButton(panel, "Switch", "OTHER TEAM", {Anchor::BottomLeft, 20, -10, 180, 44},
            std::move(switchSide));
  AddButton(panel, "Continue", "CONTINUE", {Anchor::BottomRight, -20, -10, 180, 44},
            std::move(leave));
  panel.SetVisible(false);
  return panel;
}

// Rows are 40 apart and 38 high, so eleven fill the 440 high "Rows" panel: the last starts at 400
// and ends at 438. Columns step by 130 and are 120 wide; seven of them end at 780 + 120 = 900,
// which leaves the last 60 of the 960 for the bowling card's button.
void AddCells(Panel& row, float index, std::initializer_list<const char*> names) {
  row.SetLayout({Anchor::TopLeft, 0, 40.0f * index, 960, 38});
  float x = 0;
  for (const char* name : names) {
    AddLabel(row, name, {Anchor::Left, x, 0, 120, 38});
    x += 130;
  }
}

void WriteTotals(Panel& panel, const TeamInfo& team) {
  const CardTotals totals = MakeCardTotals(team);
  panel.Get<Label>("Score").SetText(totals.score);
  panel.Get<Label>("Extras").SetText(totals.extras);
  panel.Get<Label>("Overs").SetText(totals.overs);
}

}  // namespace

BattingScoreCard::BattingScoreCard(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &BuildCard(ui_, kPanel, [this] { SwitchSide(); }, [this] {
    if (onContinue) onContinue();
  });
}

BattingScoreCard::~BattingScoreCard() { ui_.root().Remove(kPanel); }

void BattingScoreCard::Show() {
  // Each Show starts again from the side batting now, whatever side was on show when the card was
  // last hidden.
  team_ = CONTROLLER::BattingTeamIndex;
  Refresh();
  panel_->SetVisible(true);
}

void BattingScoreCard::Hide() { panel_->SetVisible(false); }

void BattingScoreCard::SwitchSide() {
  team_ = OtherSide(team_);
  Refresh();
}

void BattingScoreCard::Refresh() {
  const TeamInfo* shown = TeamAt(team_);
  // With no team at this index the old contents stay; Show still makes the panel visible
  // afterwards.
  if (!shown) return;
  const TeamInfo& team = *shown;
  panel_->Get<Label>("Title").SetText(UpperCase(team.teamName));
  const std::vector<BattingLine> lines = BattingCardLines(team);
  Panel& rows = panel_->Get<Panel>("Rows");
  // The callback only sets up a row's fixed parts. The values are written in the loop below, which
  // finds the rows by the same "Row" prefix and index.
  engine::ui::SyncRows(rows, "Row", lines.size(), [](Panel& row, size_t i) {
    AddCells(row, static_cast<float>(i), {"Name", "Status", "Runs", "Balls", "StrikeRate"});
    row.Add<Image>("AtCrease").SetPicture("bat");
  });
  for (size_t i = 0; i < lines.size(); ++i) {
    const BattingLine& line = lines[i];
    Panel& row = rows.Get<Panel>("Row" + std::to_string(i));
    row.Get<Label>("Name").SetText(line.name);
    row.Get<Label>("Status").SetText(line.status);
    row.Get<Label>("Runs").SetText(std::to_string(line.runs));
    row.Get<Label>("Balls").SetText(std::to_string(line.balls));
    row.Get<Label>("StrikeRate").SetText(line.strikeRate);
    row.Get<Image>("AtCrease").SetVisible(line.atCrease);
  }
  WriteTotals(*panel_, team);
}

BowlingScoreCard::BowlingScoreCard(engine::ui::UiRoot& ui, BowlerPicker& picker)
    : ui_(ui), picker_(picker) {
  panel_ = &BuildCard(ui_, kPanel, [this] { SwitchSide(); }, [this] {
    if (onContinue) onContinue();
  });
  // The note belongs to the bowling card alone, so it is added here and not in the shared frame;
  // Refresh decides when it shows.
  panel_->Add<Label>("Note").SetVisible(false);
}

BowlingScoreCard::~BowlingScoreCard() { ui_.root().Remove(kPanel); }

void BowlingScoreCard::Show() {
  team_ = CONTROLLER::BowlingTeamIndex;
  Refresh();
  panel_->SetVisible(true);
}

void BowlingScoreCard::Hide() { panel_->SetVisible(false); }

void BowlingScoreCard::SwitchSide() {
  team_ = OtherSide(team_);
  Refresh();
}

bool BowlingScoreCard::PlayerMayChoose() const {
  // All three must hold: the player's team is fielding, the card shows that team, and the match is
  // not playing itself. After a switch to the batting side's card the second test fails and the
  // buttons disappear.
  return CONTROLLER::BowlingTeamIndex == CONTROLLER::myTeamIndex &&
         team_ == CONTROLLER::BowlingTeamIndex && !CONTROLLER::isAutoplay;
}

void BowlingScoreCard::Tap(int position) {
  // Checked again at the tap, because the match state may have changed since the buttons were last
  // drawn.
  if (!PlayerMayChoose()) return;
  if (picker_.BowlerSelected(position)) Refresh();
}

void BowlingScoreCard::Refresh() {
  const TeamInfo* shown = TeamAt(team_);
  if (!shown) return;
  const TeamInfo& team = *shown;
  const bool fieldingSide = team_ == CONTROLLER::BowlingTeamIndex;
  panel_->Get<Label>("Title").SetText(UpperCase(team.teamName));
  // The fielding side lists the picker's bowlers, including those yet to bowl; the other side
  // lists only those its records show as having bowled. Row i of the fielding side's card stands
  // for position i in Bowlers(), which is what Tap hands back to the picker.
  const std::vector<int> bowlers = fieldingSide ? picker_.Bowlers() : PlayersWhoBowl(team);
  const std::vector<BowlingLine> lines = BowlingCardLines(team, bowlers);
  Panel& rows = panel_->Get<Panel>("Rows");
  engine::ui::SyncRows(rows, "Row", lines.size(), [this](Panel& row, size_t i) {
    AddCells(row, static_cast<float>(i),
             {"Name", "Kind", "Overs", "Maidens", "Runs", "Wickets", "Economy"});
    AddButton(row, "Select", "BOWL", {Anchor::Right, 0, 0, 60, 38},
              [this, i] { Tap(static_cast<int>(i)); });
    row.Add<Image>("Picked").SetPicture("ball");
  });
  const bool mayChoose = PlayerMayChoose();
  // The picker's positions mean nothing on the other side's card, so -1 is used there and matches
  // no row.
  const int picked = fieldingSide ? picker_.Picked() : -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const BowlingLine& line = lines[i];
    Panel& row = rows.Get<Panel>("Row" + std::to_string(i));
    row.Get<Label>("Name").SetText(line.name);
    row.Get<Label>("Kind").SetText(line.kind);
    row.Get<Label>("Overs").SetText(line.overs);
    row.Get<Label>("Maidens").SetText(std::to_string(line.maidens));
    row.Get<Label>("Runs").SetText(std::to_string(line.runs));
    row.Get<Label>("Wickets").SetText(std::to_string(line.wickets));
    row.Get<Label>("Economy").SetText(line.economy);
    const int position = static_cast<int>(i);
    const bool isPicked = position == picked;
    // Bowlers who may not bowl the next over are greyed on the fielding side's card.
    const bool eligible = fieldingSide && (picker_.ForcedPick()
                                               ? isPicked
                                               : picker_.CanBowlCurrentOver(position));
    // An empty colour clears the grey left by an earlier refresh. The batting side's rows are not
    // greyed, although eligible is false for them.
    row.SetColour(fieldingSide && !eligible ? "grey" : "");
    Button& select = row.Get<Button>("Select");
    select.SetVisible(mayChoose);
    // The bowler already picked stays visible but cannot be tapped again. Under a forced pick the
    // picked row is the only eligible one, so no button is active at all.
    select.SetInteractable(mayChoose && eligible && !isPicked);
    row.Get<Image>("Picked").SetVisible(isPicked);
  }
  Label& note = panel_->Get<Label>("Note");
  const bool broken = fieldingSide && picker_.NoLegalPick();
  note.SetText(broken ? "No bowler can bowl this over within the rules: none has overs left but the last over's bowler"
                      : "");
  note.SetVisible(broken);
  // Bowling figures are set against the runs the opponents made, so the totals come from the other
  // team: with team A's bowlers on show, the score, extras and overs are those of team B's
  // innings.
  WriteTotals(*panel_, CONTROLLER::TeamList.at(OtherSide(team_)));
}

}  // namespace crease
