// The two challenge ladders through their pages: the super-over tasks, levels opening one
// after another and being stored, the chase ladder's targets and main levels.
#include <gtest/gtest.h>

#include "engine/ui/ui_root.h"
#include "game/modes/challenge_screens.h"
#include "game/modes/challenges.h"
#include "mode_test_support.h"

namespace crease {
namespace {

using engine::ui::Button;
using engine::ui::Label;
using testing::FreshProfile;

// Each row pairs a zero-based level with the counts of one over and says whether its task is met.
// Fours are the second count: level 3 fails with 4 there, because its task needs exactly three and
// a higher number does not do.
TEST(SuperOver, TasksAreTestedExactlyAsWritten) {
  struct Case { int level; OverCounts counts; bool met; };
  // The last two rows sit just outside the ladder, whose levels run from 0 to 17. Even counts of
  // 99 and 9 must give false there, so an index past either end never counts as a win.
  const Case cases[] = {
      {0, {10, 0, 0, 0, 0}, true},  {1, {9, 0, 0, 0, 0}, false},
      {2, {12, 3, 0, 1, 0}, true},  {3, {16, 4, 0, 1, 0}, false},  // exactly three fours
      {4, {12, 3, 0, 3, 0}, true},  {5, {12, 3, 0, 2, 0}, false},
      {6, {18, 0, 3, 0, 1}, true},  {8, {20, 5, 0, 0, 0}, true},
      {11, {25, 0, 0, 0, 0}, true}, {10, {24, 6, 0, 0, 0}, false},
      {12, {24, 0, 4, 0, 4}, true}, {13, {24, 0, 4, 0, 3}, false},
      {14, {24, 6, 0, 6, 0}, true}, {15, {24, 6, 0, 5, 0}, false},
      {16, {36, 0, 6, 0, 6}, true}, {17, {36, 0, 6, 0, 5}, false},
      {18, {99, 9, 9, 9, 9}, false}, {-1, {99, 9, 9, 9, 9}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SuperOverTaskMet(c.level, c.counts), c.met) << c.level;
  // The task text stops at "in" because the length of the over is a separate part: on the page,
  // level 0 reads "Hit 10 runs in 1 OVER".
  EXPECT_EQ(SuperOverTaskText(7), "Hit 3 sixes in");
  EXPECT_EQ(SuperOverBowling(7), "spin");
}

// Members are built from top to bottom, so the fresh profile is there before the screens and the
// context, and it is destroyed after them. Keep it first.
struct ChallengeProfile {
  FreshProfile profile;
  engine::ui::UiRoot ui;
  ModeContext context = ModeContext::Installed(9);
  int plays = 0;
  ChallengeProfile() { profile.GiveTickets(3); }
};

TEST(SuperOver, LevelsOpenOneAfterAnotherAndAreStored) {
  ChallengeProfile c;
  auto& page = c.ui.AddScreen<SOLevelSelectionPage>(c.ui, c.context);
  auto& result = c.ui.AddScreen<SuperOverResult>(c.ui, c.context);
  // Both screens raise the same counter, so it ends at 2: one for Play and one for Next. The last
  // Play, refused for want of a ticket, must not add a third.
  page.onPlay = result.onPlay = [&] { ++c.plays; };
  page.ShowMe();
  EXPECT_TRUE(c.ui.WhyNotUsable("SOLevelSelectionPage/Levels/Level0", engine::ui::Kind::Button).empty());
  EXPECT_FALSE(c.ui.Click("SOLevelSelectionPage/Levels/Level1"));  // locked

  c.ui.ClickOrThrow("SOLevelSelectionPage/Levels/Level0");
  EXPECT_EQ(c.ui.Get<Label>("SOLevelSelectionPage/Detail/Bowling").text(), "CHALLENGE FAST BOWLING");
  EXPECT_EQ(c.ui.Get<Label>("SOLevelSelectionPage/Detail/Task").text(), "Hit 10 runs in 1 OVER");
  c.ui.ClickOrThrow("SOLevelSelectionPage/Detail/Play");
  EXPECT_EQ(c.plays, 1);
  EXPECT_EQ(CONTROLLER::LevelId, 0);
  EXPECT_EQ(CONTROLLER::totalOvers, 1);
  EXPECT_EQ(CONTROLLER::totalWickets, 2);

  // The over: 12 runs with two fours, then the result screen.
  c.profile.secure.SetInt("4CounterFour", 2);
  // The over reaches the result through stored counters, not through a played match. Level 0 asks
  // for 10 runs, so the 12 passed to the check are enough.
  c.profile.secure.SetInt("4CounterPerOversPlayed", 1);
  EXPECT_TRUE(CheckCurrentLevelCompleted(12));
  CONTROLLER::TeamList.assign(1, TeamInfo{});
  CONTROLLER::myTeamIndex = 0;
  PlayerInfo batsman;
  batsman.BatsmanList.BattingHand = "L";
  batsman.BatsmanList.RunsScored = 12;
  batsman.BatsmanList.Fours = 2;
  CONTROLLER::TeamList[0].PlayerList.push_back(batsman);
  result.ShowMe(true);
  // The won level clears the side's batting figures for the next over.
  EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[0].BatsmanList.RunsScored, 0);
  EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[0].BatsmanList.Fours, 0);
  EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[0].BatsmanList.BattingHand, "L");
  EXPECT_EQ(c.ui.Get<Label>("SuperOverResult/Title").text(), "LEVEL COMPLETED");
  // Two fours at 48 each plus the 12 runs make 108. The figure must be worked out before the
  // showing clears the batting figures and the counter of fours.
  EXPECT_EQ(result.arcadeXP(), 2 * 48 + 12);
  // The stored fields are levels completed, the failed value and the current level. One level is
  // done and the current one is still 0, since Next has not been pressed yet.
  EXPECT_EQ(c.profile.secure.GetString("SuperOverLevelDetail", ""), "1|0|0|");
  // The default of -1 tells a stored 0 from a missing key, so this passes only if the paid flag
  // was really written.
  EXPECT_EQ(c.profile.secure.GetInt("SOPaid", -1), 0);
  EXPECT_FALSE(c.profile.secure.HasKey("4CounterFour"));

  c.ui.ClickOrThrow("SuperOverResult/Next");  // one ticket, with its refund marker
  EXPECT_EQ(CONTROLLER::tickets, 2);
  EXPECT_EQ(c.profile.secure.GetInt("4Refund", 0), 1);
  EXPECT_EQ(CONTROLLER::LevelId, 1);
  EXPECT_EQ(c.profile.secure.GetInt("arcadeXPs", 0), 2 * 48 + 12);  // credited on leaving
  result.ShowMe(false);  // level 1 failed: it stays playable, nothing stored changes
  EXPECT_EQ(c.ui.Get<Label>("SuperOverResult/Title").text(), "LEVEL FAILED");
  EXPECT_FALSE(c.ui.Get<Button>("SuperOverResult/Next").visible());

  // Replaying level 0 and winning it again changes nothing in the ladder.
  CONTROLLER::LevelId = 0;
  // Level 0 lies below the completed count of 1, so this win must not raise the count to 2.
  result.ShowMe(true);
  EXPECT_EQ(c.profile.secure.GetString("SuperOverLevelDetail", ""), "1|0|0|");
  // The batting figures are already cleared, so a single six gives just 72 and the total becomes
  // 108 + 72 = 180. The result is shown again after the counter is set, and the points are added
  // once, by Ok.
  c.profile.secure.SetInt("4CounterSix", 1);
  result.ShowMe(true);
  c.ui.ClickOrThrow("SuperOverResult/Ok");
  EXPECT_EQ(c.profile.secure.GetInt("arcadeXPs", 0), 2 * 48 + 12 + 72);
  EXPECT_EQ(c.profile.secure.GetInt("weeklyArcadeXP", 0), 2 * 48 + 12 + 72);

  // A new start reads the ladder back: level 1 is open, level 2 is not.
  CONTROLLER::ResetToDefaults();
  CONTROLLER::tickets = 0;
  page.ShowMe();
  EXPECT_EQ(CONTROLLER::CurrentLevelCompleted, 1);
  EXPECT_TRUE(c.ui.Click("SOLevelSelectionPage/Levels/Level1"));
  // One completed level opens indexes 0 and 1, so index 2 is the first that must refuse the click.
  EXPECT_FALSE(c.ui.Click("SOLevelSelectionPage/Levels/Level2"));
  c.ui.ClickOrThrow("SOLevelSelectionPage/Detail/Play");  // no ticket
  EXPECT_EQ(c.ui.Get<Label>("ModePopup/Title").text(), "INSUFFICIENT TICKETS");
  EXPECT_EQ(c.plays, 2);
}

TEST(SuperOver, DamagedLadderTextIsReadAsFarAsItGoes) {
  struct Case { const char* text; int completed, failed, level; };
  // Missing or unreadable fields become 0, so "7" still keeps its seven completed levels. Values
  // that are too large are cut to the ladder: 99 completed becomes 18, and level 40 becomes 17,
  // the last index.
  const Case cases[] = {{"5|1|4|", 5, 1, 4}, {"7", 7, 0, 0}, {"x|y|z", 0, 0, 0}, {"99|0|40|", 18, 0, 17}, {"", 0, 0, 0}};
  for (const Case& k : cases) {
    // A new profile for each row keeps the values of the row before from passing as this row's
    // result.
    ChallengeProfile c;
    c.profile.secure.SetString("SuperOverLevelDetail", k.text);
    SuperOverLadder(c.context).Load();
    EXPECT_EQ(CONTROLLER::CurrentLevelCompleted, k.completed) << k.text;
    EXPECT_EQ(CONTROLLER::LevelFailed, k.failed) << k.text;
    EXPECT_EQ(CONTROLLER::LevelId, k.level) << k.text;
  }
}

TEST(Chase, SubLevelTargetsComeFromTheirRanges) {
  ChallengeProfile c;
  ChaseLadder ladder(c.context);
  CONTROLLER::CTLevelCompleted = 2;  // POWER PLAYER reached
  ladder.Load();
  // Load takes progress from the store, and this profile has no chase text there, so the value is
  // set again before the main level is selected.
  CONTROLLER::CTLevelCompleted = 2;
  ASSERT_TRUE(ladder.SelectMainLevel(2));
  // The target is drawn at random, so many seeds are tried against both ends of the range. 150 and
  // 169 are themselves allowed.
  for (uint64_t seed = 0; seed < 200; ++seed) {
    // With three sub-levels done, index 3 is the next one open and index 4 is still shut, which
    // the refusal after the loop relies on.
    CONTROLLER::CTSubLevelCompleted = 3;
    engine::Random random(seed);
    ASSERT_TRUE(ladder.ChooseSubLevel(3, random));
    EXPECT_EQ(CONTROLLER::totalOvers, 10);
    EXPECT_GE(CONTROLLER::TargetToChase, 150);
    EXPECT_LE(CONTROLLER::TargetToChase, 169);
  }
  engine::Random random(1);
  CONTROLLER::CTSubLevelCompleted = 3;
  EXPECT_FALSE(ladder.ChooseSubLevel(4, random));  // not open yet
}

TEST(Chase, LadderAdvancesThroughMainLevelsAndIsStored) {
  ChallengeProfile c;
  c.profile.GiveTickets(100);
  auto& menu = c.ui.AddScreen<CTMenuScreen>(c.ui, c.context);
  auto& subs = c.ui.AddScreen<CTLevelSelectionPage>(c.ui, c.context);
  auto& result = c.ui.AddScreen<SuperChaseResult>(c.ui, c.context);
  subs.onPlay = [&] { ++c.plays; };
  bool back = false;
  result.onLevels = [&] { back = true; };

  // No match is played here: the lambda opens the sub-level through the real buttons and then
  // shows the result as won. A locked button throws, so each call also proves that its level was
  // open.
  auto winLevel = [&](int main, int sub) {
    menu.ShowMe();
    c.ui.ClickOrThrow("CTMenuScreen/Main" + std::to_string(main));
    c.ui.ClickOrThrow("CTLevelSelectionPage/Sub" + std::to_string(sub));
    result.ShowMe(true);
    c.ui.ClickOrThrow("SuperChaseResult/Ok");
  };
  menu.ShowMe();
  EXPECT_EQ(c.ui.Get<Button>("CTMenuScreen/Main0").text(), "<b> CUB CLASS </b> (2 OVER MATCH)");
  EXPECT_FALSE(c.ui.Click("CTMenuScreen/Main1"));
  for (int s = 0; s < 5; ++s) winLevel(0, s);
  // The fields are main levels completed and sub-levels done in the next one. The fifth win turns
  // the count over to "1|0|" instead of leaving five sub-levels.
  EXPECT_EQ(c.profile.secure.GetString("ChaseTargetLevelDetail", ""), "1|0|");
  EXPECT_EQ(c.profile.secure.GetInt("CTMainArray", -1), 0);
  EXPECT_TRUE(back);

  // Replaying an earlier level and its sub-levels does not move progress back.
  winLevel(1, 0);
  winLevel(1, 1);
  // Neither this win nor the next is progress: main level 0 is already finished, and sub-level 0
  // of main level 1 was won before. The text must stay at two sub-levels.
  winLevel(0, 2);
  winLevel(1, 0);
  EXPECT_EQ(c.profile.secure.GetString("ChaseTargetLevelDetail", ""), "1|2|");
  result.ShowMe(false);
  EXPECT_EQ(c.profile.secure.GetInt("ctWonMatch", -1), 0);
  EXPECT_EQ(c.profile.secure.GetInt("CTPaid", -1), 0);

  // A new start reads it back: YOUNG LION open with two sub-levels done.
  CONTROLLER::ResetToDefaults();
  menu.ShowMe();
  EXPECT_EQ(CONTROLLER::CTLevelCompleted, 1);
  EXPECT_EQ(CONTROLLER::MainLevelCompletedArray[0], 1);
  c.ui.ClickOrThrow("CTMenuScreen/Main1");
  EXPECT_EQ(c.ui.Get<Button>("CTLevelSelectionPage/Sub2").text(), "TARGET 80-90");
  // Two sub-levels done open indexes 0 to 2. An empty reason means the button can be used, so Sub3
  // must give a reason.
  EXPECT_TRUE(c.ui.WhyNotUsable("CTLevelSelectionPage/Sub2", engine::ui::Kind::Button).empty());
  EXPECT_FALSE(c.ui.WhyNotUsable("CTLevelSelectionPage/Sub3", engine::ui::Kind::Button).empty());
}

TEST(Chase, TheLastMainLevelStaysAtFiveSubLevels) {
  ChallengeProfile c;
  // The ladder starts one win short of its end, with main levels 0 to 4 finished and four
  // sub-levels done in main level 5.
  c.profile.secure.SetString("ChaseTargetLevelDetail", "5|4|");
  c.profile.secure.SetInt("CTMainArray", 4);
  ChaseLadder ladder(c.context);
  ladder.Load();
  ASSERT_TRUE(ladder.SelectMainLevel(5));
  engine::Random random(3);
  ASSERT_TRUE(ladder.ChooseSubLevel(4, random));
  EXPECT_EQ(CONTROLLER::totalOvers, 50);
  ladder.UpdateChaseTargetLevel(true, false);
  EXPECT_EQ(CONTROLLER::CTSubLevelCompleted, 5);
  // On earlier main levels a fifth win moves on and sets the sub-levels back to 0. There is no
  // main level 6, so the count stays at 5, and only the stored main index going from 4 to 5 marks
  // the last one as finished.
  EXPECT_EQ(c.profile.secure.GetString("ChaseTargetLevelDetail", ""), "5|5|");
  EXPECT_EQ(c.profile.secure.GetInt("CTMainArray", -1), 5);
  ladder.UpdateChaseTargetLevel(true, false);  // again: nothing more
  EXPECT_EQ(c.profile.secure.GetString("ChaseTargetLevelDetail", ""), "5|5|");
}

}  // namespace
}  // namespace crease
