/*
 * Works out the result, the best three players of each side and the player of the match, then
 * writes them into a fixed page of labels. The constructor lays out one column per side, and Show
 * reads the teams from CONTROLLER, stores its findings in the public fields and fills both columns
 * through WriteSide. Those fields keep their values after Hide.
 */
#include "game/presentation/match_summary.h"

#include "game/core/controller.h"
#include "game/presentation/screen_kit.h"

namespace crease {

MatchSummary::MatchSummary(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Center, 0, 0, 1100, 640});
  AddLabel(*panel_, "Result", {Anchor::Top, 0, 10, 800, 40});
  float x = 20;
  // The columns start at 20 and 560 and are 520 wide, so the second ends at 1080 inside the 1100
  // page.
  for (const char* side : {"My", "Opp"}) {
    Panel& p = AddPanel(*panel_, side, {Anchor::TopLeft, x, 60, 520, 480});
    x += 540;
    p.Add<Label>("Name");
    p.Add<Label>("Score");
    for (int i = 0; i < 3; ++i) {
      // WriteSide finds these rows and cells by the same names, "Bat0" to "Bat2" and "Bowl0" to
      // "Bowl2", so names and row count must change in both places.
      Panel& bat = p.Add<Panel>("Bat" + std::to_string(i));
      for (const char* cell : {"Name", "Runs", "Balls"}) bat.Add<Label>(cell);
      Panel& bowl = p.Add<Panel>("Bowl" + std::to_string(i));
      for (const char* cell : {"Name", "Overs", "Runs", "Wickets"}) bowl.Add<Label>(cell);
    }
  }
  AddLabel(*panel_, "ManOfTheMatch", {Anchor::Bottom, 0, -70, 800, 40});
  AddButton(*panel_, "Continue", "CONTINUE", {Anchor::BottomRight, -20, -10, 180, 44}, [this] {
    if (onContinue) onContinue();
  });
  panel_->SetVisible(false);
}

MatchSummary::~MatchSummary() { ui_.root().Remove(kPanel); }

// All three rows are rewritten on each call, so no text from an earlier match remains.
void MatchSummary::WriteSide(const char* side, const TeamInfo& team, const TopThree& bats,
                             const TopThree& bowls) {
  Panel& p = panel_->Get<Panel>(side);
  p.Get<Label>("Name").SetText(team.teamName);
  p.Get<Label>("Score").SetText(ScoreLine(team));
  for (int i = 0; i < 3; ++i) {
    const SummaryBattingCell bat = MakeSummaryBattingCell(team, bats[i]);
    Panel& b = p.Get<Panel>("Bat" + std::to_string(i));
    b.Get<Label>("Name").SetText(bat.name);
    b.Get<Label>("Runs").SetText(bat.runs);
    b.Get<Label>("Balls").SetText(bat.balls);
    const SummaryBowlingCell bowl = MakeSummaryBowlingCell(team, bowls[i]);
    Panel& w = p.Get<Panel>("Bowl" + std::to_string(i));
    w.Get<Label>("Name").SetText(bowl.name);
    w.Get<Label>("Overs").SetText(bowl.overs);
    w.Get<Label>("Runs").SetText(bowl.runs);
    w.Get<Label>("Wickets").SetText(bowl.wickets);
  }
}

void MatchSummary::Show() {
  const TeamInfo& my = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex);
  const TeamInfo& opp = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex);
  // Decided first because the result line, the stored fields and the choice of the player of the
  // match all use this one decision.
  const ResultDecision result =
      DecideResult(my, opp, CONTROLLER::meFirstBatting, CONTROLLER::totalWickets);
  gameWonBy = result.gameWonBy;
  MatchTie = result.MatchTie;
  MyTopThreeBatsman = TopThreeBatsmen(my);
  MyTopThreeBowler = TopThreeBowlers(my);
  OppTopThreeBatsman = TopThreeBatsmen(opp);
  OppTopThreeBowler = TopThreeBowlers(opp);
  panel_->Get<Label>("Result").SetText(result.line);
  WriteSide("My", my, MyTopThreeBatsman, MyTopThreeBowler);
  WriteSide("Opp", opp, OppTopThreeBatsman, OppTopThreeBowler);
  panel_->Get<Label>("ManOfTheMatch").SetText(ChooseManOfTheMatch(my, opp, result).text);
  panel_->SetVisible(true);
}

void MatchSummary::Hide() { panel_->SetVisible(false); }

}  // namespace crease
