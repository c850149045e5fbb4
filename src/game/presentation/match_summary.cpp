#include "game/presentation/match_summary.h"

#include "game/core/controller.h"

namespace crease {

using engine::ui::Anchor;
using engine::ui::Button;
using engine::ui::Label;
using engine::ui::Panel;

MatchSummary::MatchSummary(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &ui_.Add<Panel>(kPanel);
  panel_->SetLayout({Anchor::Center, 0, 0, 1100, 640});
  panel_->Add<Label>("Result").SetLayout({Anchor::Top, 0, 10, 800, 40});
  float x = 20;
  for (const char* side : {"My", "Opp"}) {
    Panel& p = panel_->Add<Panel>(side);
    p.SetLayout({Anchor::TopLeft, x, 60, 520, 480});
    x += 540;
    p.Add<Label>("Name");
    p.Add<Label>("Score");
    for (int i = 0; i < 3; ++i) {
      Panel& bat = p.Add<Panel>("Bat" + std::to_string(i));
      for (const char* cell : {"Name", "Runs", "Balls"}) bat.Add<Label>(cell);
      Panel& bowl = p.Add<Panel>("Bowl" + std::to_string(i));
      for (const char* cell : {"Name", "Overs", "Runs", "Wickets"}) bowl.Add<Label>(cell);
    }
  }
  panel_->Add<Label>("ManOfTheMatch").SetLayout({Anchor::Bottom, 0, -70, 800, 40});
  Button& go = panel_->Add<Button>("Continue");
  go.SetText("CONTINUE");
  go.SetLayout({Anchor::BottomRight, -20, -10, 180, 44});
  go.SetHandler([this] {
    if (onContinue) onContinue();
  });
  panel_->SetVisible(false);
}

MatchSummary::~MatchSummary() { ui_.root().Remove(kPanel); }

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
