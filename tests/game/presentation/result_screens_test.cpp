// The result screen's texts by mode, stage and result, and the batsman cards' lines.
#include <gtest/gtest.h>

#include "game/presentation/batsman_cards.h"
#include "game/presentation/game_over_screen.h"
#include "presentation_fixture.h"

namespace crease {
namespace {

// The same scores read differently by mode and stage. A tie shares the points in mode 2 at stage
// 0, but is settled on net run rate in mode 1 at stage 3. In mode 2 at stage 1 the league match
// index separates the eliminator (1) from Qualifier 1 (0).
TEST(GameOverScreen, TextsFollowTheModeStageAndResult) {
  struct Case {
    int mode, stage, leagueMatch, my, opp;
    const char* headline;
    const char* status;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, 151, 150, "YOU WON", "THE MATCH", ""},
      {3, 2, 0, 120, 150, "YOU LOST", "THE SEMI FINALS", "Tough luck! You are out of the tournament"},
      {2, 0, 0, 150, 150, "MATCH TIED", "", "Points will be shared"},
      {1, 3, 0, 150, 150, "MATCH TIED", " YOU WON, Based on NRR", "You are the T20 World Cup CHAMPION!"},
      {2, 1, 1, 160, 150, "YOU WON", "THE ELIMINATOR", "You have qualified for Qualifier 2 of Zenith tournament!"},
      {2, 1, 0, 140, 150, "YOU LOST", "QUALIFIER 1", "You still have another chance in the Eliminator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + std::to_string(c.stage) + " " + c.headline);
    testing::SetUpTwoSides();
    CONTROLLER::PlayModeSelected = c.mode;
    // All three stages are zeroed and only the one for the mode under test is set, so a screen
    // that read another mode's stage would see 0 and give the wrong text.
    CONTROLLER::TournamentStage = CONTROLLER::ZenithIndiaTournamentStage = CONTROLLER::WCTournamentStage = 0;
    if (c.mode == 1) CONTROLLER::TournamentStage = c.stage;
    if (c.mode == 2) CONTROLLER::ZenithIndiaTournamentStage = c.stage;
    if (c.mode == 3) CONTROLLER::WCTournamentStage = c.stage;
    CONTROLLER::ZenithIndiaLeagueMatchIndex = c.leagueMatch;
    // The player's side batted first here, so c.my is the score to beat and c.opp the reply.
    CONTROLLER::meFirstBatting = 1;
    CONTROLLER::totalWickets = 10;
    CONTROLLER::TeamList[0].currentMatchScores = c.my;
    CONTROLLER::TeamList[1].currentMatchScores = c.opp;
    // A new ui for each case keeps texts from the previous result out of the checks.
    engine::ui::UiRoot ui;
    GameOverScreen screen(ui);
    screen.Show();
    EXPECT_TRUE(screen.shown());
    EXPECT_EQ(ui.Get<engine::ui::Label>("GameOver/Headline").text(), c.headline);
    EXPECT_EQ(ui.Get<engine::ui::Label>("GameOver/Status").text(), c.status);
    EXPECT_EQ(ui.Get<engine::ui::Label>("GameOver/Text").text(), c.text);
  }
}

// The two cards share the screen, and showing the record takes the dismissal card away. The strike
// rate is cut, not rounded: 23 * 100 / 17 is 135.29 and reads "SR 135".
TEST(BatsmanCards, TheDismissedAndTheIncomingBatsman) {
  testing::SetUpTwoSides();
  TeamInfo& bat = CONTROLLER::TeamList[0];
  bat.PlayerList[2].BatsmanList = {"L", "Left-hand bat", 0, 0, "ct off b R3", 23, 17, 2, 1, 40};
  // The incoming batsman has only a batting hand, which is enough for the record card to spell out
  // "RIGHT HAND BAT".
  bat.PlayerList[3].BatsmanList.BattingHand = "R";
  engine::ui::UiRoot ui;
  BatsmanCards cards(ui);
  cards.ShowInfo(2);
  auto text = [&](const char* path) { return ui.Get<engine::ui::Label>(path).text(); };
  EXPECT_TRUE(ui.Get("BatsmanInfo").IsShown());
  EXPECT_EQ(text("BatsmanInfo/Name"), "Harbour Player2");
  EXPECT_EQ(text("BatsmanInfo/Status"), "CT OFF B R3");
  EXPECT_EQ(text("BatsmanInfo/Score"), "23 (17)");
  EXPECT_EQ(text("BatsmanInfo/Boundaries"), "4s 2  6s 1");
  EXPECT_EQ(text("BatsmanInfo/StrikeRate"), "SR 135");
  cards.ShowRecord(3);
  EXPECT_FALSE(ui.Get("BatsmanInfo").IsShown());
  EXPECT_TRUE(ui.Get("BatsmanRecord").IsShown());
  EXPECT_EQ(text("BatsmanRecord/Hand"), "RIGHT HAND BAT");
  cards.ShowRecord(11);  // outside the squad: nothing changes
  // The name still belongs to player 3, so a bad index neither clears the card nor reads past the
  // squad of five.
  EXPECT_EQ(text("BatsmanRecord/Name"), "Harbour Player3");
  cards.Hide();
  EXPECT_FALSE(ui.Get("BatsmanRecord").IsShown());
}

}  // namespace
}  // namespace crease
