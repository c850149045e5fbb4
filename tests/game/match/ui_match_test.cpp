// A whole match played on the real screens: the test continues the cards and picks bowlers
// by pressing the screens' buttons, and reads the strip, the cards, the target screen, the
// result and the summary from the UI model.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/local_ads.h"
#include "engine/services/main_loop_queue.h"
#include "game/match/ui_scripted_match.h"
#include "game/presentation/second_chance_popup.h"
#include "game/presentation/text_utils.h"
#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using crease::TeamInfo;
using crease::UpperCase;
using engine::ui::Image;
using engine::ui::Label;
using namespace matchtest;

// Invented names whose scoreboard forms ("A Moss", "B Moss", ...) differ by their initial.
void NamePlayers(TeamInfo& team, const std::string& surname) {
  const char* first[] = {"Ada", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ivy", "Jo", "Kit"};
  for (size_t i = 0; i < team.PlayerList.size(); ++i)
    team.PlayerList[i].PlayerName = std::string(first[i]) + " " + surname;
}

void SetUpNamedMatch() {
  SetUpMatch(0, 1, false);  // a quick match of 5 overs; Bravo bats first, the player fields
  NamePlayers(CONTROLLER::TeamList[0], "moss");
  NamePlayers(CONTROLLER::TeamList[1], "reed");
}

// The first innings: 28/1 off 5 overs, with a four, a wide and a wicket in the first over.
std::vector<crease::BallReportLine> FirstInnings() {
  std::vector<crease::BallReportLine> balls = {Runs(1), Runs(0), Runs(4, true), Wide(1),
                                           Runs(0), Runs(2), Out(1)};
  for (int over = 1; over < 5; ++over)
    for (int runs : {1, 1, 0, 0, 2, 1}) balls.push_back(Runs(runs));
  return balls;
}

// The chase: 20 off the first over by the opener, then a wicket, a single and two fours.
std::vector<crease::BallReportLine> SecondInnings() {
  return {Runs(4, true), Runs(4, true), Runs(4, true), Runs(4, true), Runs(4, true), Runs(0),
          Out(1),        Runs(1),       Runs(4, true), Runs(4, true)};
}

struct UiMatch {
  explicit UiMatch(engine::AdService* ads = nullptr) : match(store, ads) {
    crease::AutoSave::SetStore(&store);
    crease::AutoSave::ResetSavedOverState();
  }
  std::string Text(const std::string& path) { return match.Ui().Get<Label>(path).text(); }
  bool Shown(const std::string& path) { return match.Ui().Get(path).IsShown(); }
  // The Select buttons of the bowling card that a player could press now.
  std::vector<std::string> UsableBowlerButtons() {
    std::vector<std::string> out;
    for (const std::string& path : match.Ui().Usable())
      if (path.rfind("BowlingCard/Rows/", 0) == 0) out.push_back(path);
    return out;
  }
  TeamInfo& Batting() { return CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex); }
  TeamInfo& Bowling() { return CONTROLLER::TeamList.at(CONTROLLER::BowlingTeamIndex); }

  // Every row of both cards shows the records of its player.
  void ExpectCardsMatchRecords() {
    const TeamInfo& bat = CONTROLLER::TeamList.at(match.Screens().ui().Screen<crease::BattingScoreCard>().shownTeam());
    for (size_t i = 0; i < bat.PlayerList.size(); ++i) {
      SCOPED_TRACE("batting row " + std::to_string(i));
      const auto& p = bat.PlayerList[i];
      const std::string row = "BattingCard/Rows/Row" + std::to_string(i) + "/";
      EXPECT_EQ(Text(row + "Name"), UpperCase(p.ScoreboardName));
      EXPECT_EQ(Text(row + "Status"), UpperCase(p.BatsmanList.Status));
      EXPECT_EQ(Text(row + "Runs"), std::to_string(p.BatsmanList.RunsScored));
      EXPECT_EQ(Text(row + "Balls"), std::to_string(p.BatsmanList.BallsPlayed));
    }
    EXPECT_EQ(Text("BattingCard/Score"),
              std::to_string(bat.currentMatchScores) + "/" + std::to_string(bat.currentMatchWickets));
  }

  engine::MemoryStore store;
  crease::UiScriptedMatch match;
};

TEST(UiMatch, AWholeMatchIsPlayedThroughTheScreensButtons) {
  SetUpNamedMatch();
  UiMatch m;
  crease::UiScriptedMatch& match = m.match;
  ASSERT_TRUE(match.Start(11));

  // The innings opens on the bowling card of the player's side, with the openers' proposal.
  ASSERT_TRUE(m.Shown("BowlingCard"));
  EXPECT_EQ(m.Text("BowlingCard/Title"), "ALPHA");
  EXPECT_EQ(m.Text("BowlingCard/Rows/Row0/Name"), "G MOSS");
  EXPECT_TRUE(match.Ui().Get<Image>("BowlingCard/Rows/Row0/Picked").IsShown());
  ASSERT_TRUE(match.Press("BowlingCard/Continue"));
  ASSERT_TRUE(match.Match().WaitingForBall());
  EXPECT_FALSE(m.Shown("BowlingCard"));
  EXPECT_EQ(m.Text("Scoreboard/Strip"), "Gus Moss to Ada Reed");

  const std::vector<crease::BallReportLine> first = FirstInnings();
  int expectedRuns = 0, legal = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(match.Deliver(first[i]), "") << "ball " << i;
    expectedRuns += first[i].runsScored + first[i].extraRun;
    legal += first[i].validBall;
    if (i == 2) {  // the four: its banner was up and has run out
      EXPECT_EQ(m.Text("Animation/Banner"), "FOUR");
      EXPECT_FALSE(m.Shown("Animation"));
      EXPECT_EQ(m.Text("Scoreboard/Score"), "5/0");
      EXPECT_EQ(m.Text("Scoreboard/Overs"), "0.3(5)");
      EXPECT_EQ(m.Text("Scoreboard/Batsmen"), "B Reed* 4(2)\t\tA Reed 1(1)");
      EXPECT_EQ(m.Text("Scoreboard/Strip"), "Gus Moss to Bo Reed");
    }
    if (i == 3) {  // the wide: a fourth cell with its note
      EXPECT_EQ(m.Text("Scoreboard/Balls/Cell3/Ball"), "0");
      EXPECT_EQ(m.Text("Scoreboard/Balls/Cell3/Suffix"), "wd");
      EXPECT_TRUE(m.Shown("Scoreboard/Balls/Cell3"));
      EXPECT_FALSE(m.Shown("Scoreboard/Balls/Cell4"));
    }
    if (i == 6) {  // the wicket ends the first over: the cards wait for the player
      EXPECT_EQ(m.Text("BatsmanInfo/Name"), "Bo Reed");
      EXPECT_EQ(m.Text("BatsmanInfo/Status"), "B G MOSS");
      EXPECT_EQ(m.Text("BatsmanRecord/Name"), "Cy Reed");
      ASSERT_TRUE(m.Shown("BattingCard"));
      EXPECT_FALSE(match.Match().WaitingForBall());
      EXPECT_EQ(m.Text("BattingCard/Title"), "BRAVO");
      EXPECT_EQ(m.Text("BattingCard/Rows/Row1/Status"), "B G MOSS");
      EXPECT_EQ(m.Text("BattingCard/Rows/Row1/Runs"), "6");
      EXPECT_EQ(m.Text("BattingCard/Rows/Row1/Balls"), "5");
      EXPECT_EQ(m.Text("BattingCard/Rows/Row1/StrikeRate"), "120");
      EXPECT_EQ(m.Text("BattingCard/Score"), "8/1");
      EXPECT_EQ(m.Text("BattingCard/Extras"), "EXTRAS 1");
      m.ExpectCardsMatchRecords();
      ASSERT_TRUE(match.Press("BattingCard/Continue"));
      ASSERT_TRUE(m.Shown("BowlingCard"));
      // The opener bowled his one over of this innings: he is greyed and cannot be pressed.
      EXPECT_EQ(m.Text("BowlingCard/Rows/Row0/Overs"), "1.0");
      EXPECT_EQ(m.Text("BowlingCard/Rows/Row0/Wickets"), "1");
      EXPECT_EQ(m.Text("BowlingCard/Rows/Row0/Runs"), "8");
      EXPECT_EQ(m.Text("BowlingCard/Rows/Row0/Economy"), "8");
      EXPECT_FALSE(match.Press("BowlingCard/Rows/Row0/Select"));
      // Another bowler than the proposal, by his button.
      const int proposal = match.Model().BowlingCard().currentBowler;
      const int chosen = proposal == 3 ? 2 : 3;
      ASSERT_TRUE(match.Press("BowlingCard/Rows/Row" + std::to_string(chosen) + "/Select"));
      EXPECT_TRUE(m.Shown("BowlingCard/Rows/Row" + std::to_string(chosen) + "/Picked"));
      EXPECT_FALSE(m.Shown("BowlingCard/Rows/Row" + std::to_string(proposal) + "/Picked"));
      ASSERT_TRUE(match.Press("BowlingCard/Continue"));
      const int bowler = match.Model().BowlingCard().BowlersIndexArray.at(chosen);
      EXPECT_EQ(CONTROLLER::CurrentBowlerIndex, bowler);
      EXPECT_EQ(m.Text("Scoreboard/Strip"), m.Bowling().PlayerList[bowler].PlayerName + " to " +
                                                m.Batting().PlayerList[CONTROLLER::StrikerIndex].PlayerName);
      EXPECT_FALSE(m.Shown("Scoreboard/Balls/Cell0"));  // the new over's row is empty
    } else if (legal % 6 == 0 && first[i].validBall == 1) {
      // Later overs: continue the batting card and take any bowler the card still offers.
      ASSERT_TRUE(match.Press("BattingCard/Continue"));
      // With one bowler left unspent the card offers nobody else.
      std::vector<std::string> offered = m.UsableBowlerButtons();
      EXPECT_EQ(offered.empty(), legal >= 24) << "after " << legal << " balls";
      if (!offered.empty()) {
        ASSERT_TRUE(match.Press(offered.front()));
        const int row = std::stoi(offered.front().substr(std::string("BowlingCard/Rows/Row").size()));
        ASSERT_TRUE(match.Press("BowlingCard/Continue"));
        EXPECT_EQ(CONTROLLER::CurrentBowlerIndex, match.Model().BowlingCard().BowlersIndexArray.at(row));
      } else {
        ASSERT_TRUE(match.Press("BowlingCard/Continue"));
      }
    }
  }
  EXPECT_EQ(expectedRuns, 28);
  // Every bowler of the 5-over innings bowled one over.
  for (int player : match.Model().BowlingCard().BowlersIndexArray)
    EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[player].BowlerList.BallsBowled, 6) << player;

  // The innings break: the target screen's button starts the chase.
  ASSERT_TRUE(m.Shown("Target"));
  EXPECT_EQ(m.Text("Target/Text"), "Bravo scored 28 runs. Beat their score to win");
  EXPECT_EQ(match.Ui().Get<engine::ui::Button>("Target/Continue").text(), "BAT");
  ASSERT_TRUE(match.Press("Target/Continue"));
  ASSERT_TRUE(m.Shown("BowlingCard"));
  EXPECT_EQ(m.Text("BowlingCard/Title"), "BRAVO");
  EXPECT_TRUE(m.UsableBowlerButtons().empty());  // the computer's side chooses its own
  ASSERT_TRUE(match.Press("BowlingCard/Continue"));

  const std::vector<crease::BallReportLine> second = SecondInnings();
  for (size_t i = 0; i < second.size(); ++i) {
    if (i == 2) {  // pausing mid-over shows the chase on the pause screen
      ASSERT_TRUE(match.Press("Scoreboard/Pause"));
      ASSERT_TRUE(m.Shown("PauseScreen"));
      EXPECT_EQ(m.Text("PauseScreen/Score"), "ALP 8/0 IN 0.2(5) OVERS");
      EXPECT_EQ(m.Text("PauseScreen/Need"), "ALP NEED 21  FROM 28 BALLS");
      ASSERT_TRUE(match.Press("PauseScreen/Resume"));
      EXPECT_FALSE(m.Shown("PauseScreen"));
    }
    ASSERT_EQ(match.Deliver(second[i]), "") << "ball " << i;
    if (i == 5) {
      ASSERT_TRUE(m.Shown("BattingCard"));
      EXPECT_EQ(m.Text("BattingCard/Rows/Row0/Runs"), "20");
      EXPECT_EQ(m.Text("BattingCard/Rows/Row0/Status"), "NOT OUT");
      m.ExpectCardsMatchRecords();
      ASSERT_TRUE(match.Press("BattingCard/Continue"));
      ASSERT_TRUE(match.Press("BowlingCard/Continue"));
      EXPECT_EQ(m.Text("Scoreboard/Batsmen"), "B Moss* 0(0)\t\tA Moss 20(6)");
    }
  }
  ASSERT_TRUE(match.Match().Over());

  // The result screen, then the summary by its continue.
  ASSERT_TRUE(m.Shown("GameOver"));
  EXPECT_FALSE(m.Shown("BattingCard"));
  EXPECT_EQ(m.Text("GameOver/Headline"), "YOU WON");
  EXPECT_EQ(m.Text("GameOver/Status"), "THE MATCH");
  EXPECT_EQ(m.Text("GameOver/Result"), "You won the match by 9 wickets");
  ASSERT_TRUE(match.Press("GameOver/Continue"));
  ASSERT_TRUE(m.Shown("Summary"));
  EXPECT_EQ(m.Text("Summary/Result"), "You won the match by 9 wickets");
  EXPECT_EQ(m.Text("Summary/My/Score"), "29/1 in 1.4 Overs");
  EXPECT_EQ(m.Text("Summary/Opp/Score"), "28/1 in 5.0 Overs");
  EXPECT_EQ(m.Text("Summary/My/Bat0/Name"), "Ada Moss");
  EXPECT_EQ(m.Text("Summary/My/Bat0/Runs"), "28*");
  EXPECT_EQ(m.Text("Summary/ManOfTheMatch"), "Man of the Match: Ada Moss (Alpha)");
}

// The same reports played on the recording screens give the same records when the player
// keeps the computer's proposals: the real screens change what is shown, never what is scored.
TEST(UiMatch, TheRealScreensScoreAsTheRecordingOnes) {
  auto play = [](bool onScreens) {
    SetUpNamedMatch();
    std::vector<crease::BallReportLine> reports = FirstInnings();
    for (const auto& r : SecondInnings()) reports.push_back(r);
    std::vector<std::string> lines;
    auto record = [&] {
      for (const TeamInfo& t : CONTROLLER::TeamList) {
        lines.push_back(t.teamName + " " + std::to_string(t.currentMatchScores) + "/" +
                        std::to_string(t.currentMatchWickets) + " " + std::to_string(t.currentMatchBalls));
        for (const auto& p : t.PlayerList)
          lines.push_back(p.PlayerName + " " + p.BatsmanList.Status + " " + std::to_string(p.BatsmanList.RunsScored) +
                          " " + std::to_string(p.BatsmanList.BallsPlayed) + " " +
                          std::to_string(p.BowlerList.BallsBowled) + " " + std::to_string(p.BowlerList.RunsGiven) +
                          " " + std::to_string(p.BowlerList.Wicket));
      }
    };
    if (onScreens) {
      UiMatch m;
      EXPECT_TRUE(m.match.Start(11));
      for (const auto& r : reports) {
        // Continue whatever the match waits on, the way a player would.
        for (int guard = 0; guard < 8 && !m.match.Match().WaitingForBall() && !m.match.Match().Over(); ++guard) {
          for (const char* button : {"BattingCard/Continue", "BowlingCard/Continue", "Target/Continue"})
            if (m.Shown(button)) m.match.Press(button);
        }
        EXPECT_EQ(m.match.Deliver(r), "");
      }
      EXPECT_TRUE(m.match.Match().Over());
      record();
    } else {
      Harness h(nullptr, 11);
      h.PlayAll(reports);
      EXPECT_TRUE(h.match.Over());
      record();
    }
    return lines;
  };
  const std::vector<std::string> recorded = play(false);
  EXPECT_EQ(play(true), recorded);
  EXPECT_GT(recorded.size(), 20u);
}

// The second-chance popup on the real screens: the match holds while it waits, and its
// watch button takes the wide back.
TEST(UiMatch, TheSecondChancePopupTakesTheWideBackByItsButton) {
  SetUpNamedMatch();
  engine::MainLoopQueue queue;
  engine::LocalAdService ads{queue};
  ads.SetDefault(engine::AdFormat::Rewarded, engine::AdBehaviour::Completes);
  UiMatch m(&ads);
  ASSERT_TRUE(m.match.Start(11));
  ASSERT_TRUE(m.match.Press("BowlingCard/Continue"));
  for (const auto& r : {Wide(1), Runs(1), Wide(1), Runs(2)}) ASSERT_EQ(m.match.Deliver(r), "");
  const int runsBefore = m.Batting().currentMatchScores;
  ASSERT_EQ(m.match.Deliver(Wide(5, true)), "");
  ASSERT_TRUE(m.Shown("SecondChance"));
  EXPECT_EQ(m.Text("SecondChance/Text"), crease::SecondChancePopup::OfferText("3wides"));
  EXPECT_FALSE(m.match.Match().WaitingForBall());  // the offer's countdown does not run out by itself
  m.match.Match().Pump();
  ASSERT_TRUE(m.Shown("SecondChance"));
  ASSERT_TRUE(m.match.Press("SecondChance/Watch"));
  for (int i = 0; i < 5; ++i) queue.Pump();
  EXPECT_FALSE(m.Shown("SecondChance"));
  EXPECT_EQ(m.Batting().currentMatchScores, runsBefore);
  EXPECT_TRUE(m.match.Match().WaitingForBall());
  EXPECT_EQ(m.Text("Scoreboard/Score"), std::to_string(runsBefore) + "/0");
}

}  // namespace
