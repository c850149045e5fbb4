/*
 * Drives the squad page and its player editor through simulated clicks, toggles and typed text,
 * then checks the widgets, the records in C::TeamList and the secure store. OpenSquads leaves team
 * 2 as the player's side and team 5 as the opponent. A row click opens the editor, whose changes
 * reach the record on Save, and Continue validates the squads before the fee popup can be
 * accepted. The page, the editor and the tests share CONTROLLER's static state, so tests that loop
 * over cases put back or overwrite what an earlier case changed.
 */
#include "game/core/squad_page.h"

#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/core/team_xml.h"
#include "game/core/xml_reader.h"
#include "game/menus/menu_fixture.h"
#include "game/presentation/text_utils.h"

namespace crease {
namespace {

using C = CONTROLLER;
using engine::ui::Toggle;

// Helpers name widgets by path, so a test reads as a list of user actions. The ASSERTs inside
// Toggle and TypeName end just the helper on failure; the calling test is marked failed but runs
// on.
class SquadPageTest : public testing::MenuTest {
 protected:
  // Quick play (or another mode) with the shipped teams, on the squad page.
  void OpenSquads(int mode = 0) {
    // Ten tickets cover both the quick play balance of 2 and a challenge's fee of 1. Tests about
    // low counts set their own number after this call.
    C::tickets = 10;
    w().menu->Show();
    if (mode == 0) {
      w().Click("MainMenu/QuickPlay");
      w().Click("MatchLength/Package1/Select");
    } else {
      w().Click("MainMenu/Challenges");
      // Mode 4 picks the super over button and any other nonzero mode picks super chase, for which
      // the tests pass 5.
      w().Click(mode == 4 ? "MainMenu/ChallengeMenu/SuperOver" : "MainMenu/ChallengeMenu/SuperChase");
    }
    // Set after the clicks, so the menu flow cannot replace these teams, and before showMe, which
    // fills the page from them. Two different indices make swapped sides visible.
    C::myTeamIndex = 2;
    C::opponentTeamIndex = 5;
    w().squads->showMe(1);
  }
  // Looks the team up afresh on each call and returns the live record, so writing through it edits
  // C::TeamList. Don't hold the reference across an assignment to the list.
  TeamInfo& Mine() { return C::TeamList[C::myTeamIndex]; }
  TeamInfo& Opp() { return C::TeamList[C::opponentTeamIndex]; }
  // Numbers both sides in one range: 0 to 10 are the player's rows, and from 11 on the opponent's,
  // so Row(13) gives "Squad/Opponent/Row2".
  static std::string Row(int row) {
    return row < 11 ? "Squad/Mine/Row" + std::to_string(row)
                    : "Squad/Opponent/Row" + std::to_string(row - 11);
  }
  void Edit(int row) { w().Click(Row(row)); }
  void Toggle(const std::string& name, bool on) {
    auto outcome = w().ui.SetToggle("EditPlayer/" + name, on);
    ASSERT_TRUE(outcome) << outcome.reason;
  }
  // The type is spelled out in full because the member function Toggle hides the alias of the same
  // name inside this class.
  bool On(const std::string& name) { return w().ui.Get<engine::ui::Toggle>("EditPlayer/" + name).on(); }
  // Clears the field first, so the result is the typed text alone, whatever name the editor was
  // filled with.
  void TypeName(const std::string& name) {
    w().Click("EditPlayer/ClearName");
    ASSERT_TRUE(w().ui.TypeText("EditPlayer/Name", name));
  }
  std::string ErrorText() { return w().Text("Squad/Error/Text"); }
  // Finds a player whose bowling kind can be changed without touching the captain or keeper marks.
  // Returns -1 when nobody fits, so callers check before indexing.
  int FirstBowler(const TeamInfo& team, bool bowls) {
    // The negation binds before the comparison: "has a bowling rank" must equal the requested
    // flag.
    for (int i = 0; i < 11; ++i)
      if (!team.PlayerList[i].BowlerList.bowlingRank.empty() == bowls && !team.PlayerList[i].isKeeper &&
          !team.PlayerList[i].isCaptain)
        return i;
    return -1;
  }
};

TEST_F(SquadPageTest, RowsShowNamesCaptainAndRoles) {
  OpenSquads();
  // Fourteen characters, long enough to be cut to ten. SetSquadPage writes the cut name back into
  // the record in its own case, while the row shows it in capitals.
  Mine().PlayerList[3].PlayerName = "Abcdefghijklmn";
  w().squads->SetSquadPage();
  // The shipped data decides whether row 3 is the captain, so the expected suffix is worked out
  // from the record.
  EXPECT_EQ(w().Text(Row(3)), "ABCDEFGHIJ" + std::string(Mine().PlayerList[3].isCaptain ? " (C)" : ""));
  EXPECT_EQ(Mine().PlayerList[3].PlayerName, "Abcdefghij") << "the record keeps the cut name";
  const int captain = Mine().CaptainIndex;
  EXPECT_EQ(w().Text(Row(captain)), UpperCase(Mine().PlayerList[captain].PlayerName) + " (C)");
  EXPECT_EQ(w().ui.Get<engine::ui::Image>(Row(Mine().KeeperIndex) + "/Role").picture(), "role4");
  EXPECT_TRUE(w().Shown("Squad/Opponent"));
  EXPECT_EQ(w().Text("Squad/Mine/Name"), Mine().teamName);
}

// Each case breaks one rule in an otherwise passing pair of squads, so the message shown can be
// tied to that rule. The opponent case shows that quick play validates the other side too.
TEST_F(SquadPageTest, ContinueChecksBothSidesInQuickPlay) {
  using Edit = std::function<void(TeamInfo& mine, TeamInfo& opp)>;
  struct Case {
    const char* what;
    Edit edit;
    const char* message;
  };
  const Case cases[] = {
      {"second captain", [](TeamInfo& m, TeamInfo&) { m.PlayerList[m.CaptainIndex == 0 ? 1 : 0].isCaptain = true; },
       "There should be only one captain in your team"},
      {"no keeper in the opponent", [](TeamInfo&, TeamInfo& o) { o.PlayerList[o.KeeperIndex].isKeeper = false; },
       "Please choose your opponent team's wicket keeper."},
      {"four bowlers", [](TeamInfo& m, TeamInfo&) {
         int bowlers = 0;
         for (int i = 0; i < 11; ++i) {
           auto& rank = m.PlayerList[i].BowlerList.bowlingRank;
           // The count rises just for players who bowl, because the empty check comes first. The
           // first four keep their rank and the fifth onwards lose it, which leaves one fewer than
           // the minimum.
           if (!rank.empty() && ++bowlers > 4) rank.clear();
         }
       }, "There should be a minimum 5 and maximum 7 bowlers in your team"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSquads();
    // A full copy taken before the edit and put back at the end of the round, so one case's broken
    // squad cannot trigger the message of the next.
    const std::vector<TeamInfo> before = C::TeamList;
    c.edit(Mine(), Opp());
    w().Click("Squad/Continue");
    EXPECT_TRUE(w().Shown("Squad/Error"));
    EXPECT_EQ(ErrorText(), c.message);
    EXPECT_FALSE(w().Shown("Squad/Confirm"));
    w().Click("Squad/Error/Close");
    EXPECT_TRUE(w().Shown("Squad"));
    C::TeamList = before;
  }
}

TEST_F(SquadPageTest, PassingSquadsStateTheFeeAndOrderTheBowlers) {
  OpenSquads();
  // Zeroes the stored orders, so the numbers checked below must have been written by Continue.
  for (auto& p : Mine().PlayerList) p.BowlerList.bowlingOrder = 0;
  w().Click("Squad/Continue");
  ASSERT_TRUE(w().Shown("Squad/Confirm"));
  EXPECT_EQ(w().Text("Squad/Confirm/Heading"), "5 OVERS MATCH");
  EXPECT_EQ(w().Text("Squad/Confirm/SubHeading"), "QUICK PLAY");
  EXPECT_EQ(w().Text("Squad/Confirm/Fee"), "ENTRY FEES: 2 TICKETS");
  EXPECT_EQ(C::pageName, "EFPopup");
  // Bowlers are numbered from 1 in row order with no gaps: bowlers in rows 6, 8 and 9 would get 1,
  // 2 and 3.
  int order = 0;
  for (int i = 0; i < 11; ++i) {
    const auto& line = Mine().PlayerList[i].BowlerList;
    if (!line.bowlingRank.empty()) {
      EXPECT_EQ(line.bowlingOrder, ++order) << i;
    }
  }
  // Keeps the loop above from passing on a squad without bowlers; five is the least that Continue
  // accepts.
  EXPECT_GE(order, 5);
  w().Click("Squad/Confirm/Close");
  EXPECT_EQ(C::pageName, "squads");
}

TEST_F(SquadPageTest, ChallengesNeitherListNorCheckTheOpponent) {
  OpenSquads(4);
  EXPECT_FALSE(w().Shown("Squad/Opponent"));
  // An opponent without a captain would stop Continue in quick play. In a challenge the popup must
  // still open.
  for (auto& p : Opp().PlayerList) p.isCaptain = false;
  w().Click("Squad/Continue");
  ASSERT_TRUE(w().Shown("Squad/Confirm"));
  EXPECT_EQ(w().Text("Squad/Confirm/Heading"), "SUPER OVER CHALLENGE");
  EXPECT_EQ(w().Text("Squad/Confirm/Fee"), "ENTRY FEES: 1 TICKET");
}

TEST_F(SquadPageTest, AcceptingAChallengeTakesOneTicketWithARefundMarker) {
  for (int mode : {4, 5}) {
    SCOPED_TRACE(mode);
    OpenSquads(mode);
    C::tickets = 3;
    // The live count and the stored count start equal, so the checks show that both drop from 3 to
    // 2. The refund marker's key is the mode number followed by "Refund", such as "4Refund".
    SetSecureInt("userTickets", 3);
    w().Click("Squad/Continue");
    w().Click("Squad/Confirm/Accept");
    EXPECT_EQ(C::tickets, 2);
    EXPECT_EQ(SecureInt("userTickets"), 2);
    EXPECT_EQ(SecureInt(std::to_string(mode) + "Refund"), 1);
    EXPECT_TRUE(w().Shown(SquadPageTWO::kLoading));
    // Brackets the delay before the ground scene: not open 1.4 seconds after accepting, open by
    // 1.6.
    w().Run(1.4);
    EXPECT_FALSE(w().Opened("scene Ground"));
    w().Run(0.2);
    EXPECT_TRUE(w().Opened("scene Ground"));
    EXPECT_TRUE(C::SceneIsLoading);
    EXPECT_EQ(w().ui.Get<engine::ui::Image>("SquadLoading/Bar").fill(), 0.0f);
    // Both are cleared for the second mode. A leftover "scene Ground" entry would fail its early
    // EXPECT_FALSE, and a leftover marker would outlive the case.
    w().opened.clear();
    secure.DeleteKey(std::to_string(mode) + "Refund");
  }
}

TEST_F(SquadPageTest, ChallengeWithoutATicketDoesNotStart) {
  OpenSquads(5);
  C::tickets = 0;
  w().Click("Squad/Continue");
  w().Click("Squad/Confirm/Accept");
  EXPECT_EQ(ErrorText(), "You need more Tickets!");
  EXPECT_FALSE(secure.HasKey("5Refund"));
  // Waits past the 1.6 seconds within which an accepted challenge opens its scene, so a late start
  // would be caught as well.
  w().Run(2);
  EXPECT_FALSE(w().Opened("scene Ground"));
}

TEST_F(SquadPageTest, AcceptingQuickPlayOpensTheTossAndSetsTheSides) {
  // With 1 the player's team 2 bats and team 5 bowls; with 0 the two swap.
  for (int meFirst : {1, 0}) {
    OpenSquads();
    C::meFirstBatting = meFirst;
    C::currentInnings = 0;
    w().Click("Squad/Continue");
    w().Click("Squad/Confirm/Accept");
    EXPECT_EQ(C::tickets, 10) << "quick play's fee is a balance to hold";
    EXPECT_EQ(C::BattingTeamIndex, meFirst ? 2 : 5);
    EXPECT_EQ(C::BowlingTeamIndex, meFirst ? 5 : 2);
    EXPECT_TRUE(secure.HasKey("teamlist")) << "the squad copy is stored";
    // The toss opens while the loading screen is still up, and that screen is gone 0.2 seconds
    // later, so the checks need this split.
    w().Run(1.5);
    EXPECT_TRUE(w().Opened("toss"));
    EXPECT_TRUE(w().Shown(SquadPageTWO::kLoading));
    w().Run(0.2);
    EXPECT_FALSE(w().Shown(SquadPageTWO::kLoading));
    w().opened.clear();
  }
}

TEST_F(SquadPageTest, EditorKeepsOneCaptainAndOneKeeper) {
  OpenSquads();
  const int oldCaptain = Mine().CaptainIndex;
  // Picks a row that is not the captain's, so turning the toggle on is a real change.
  const int row = oldCaptain == 4 ? 5 : 4;
  Edit(row);
  EXPECT_TRUE(w().Shown("EditPlayer"));
  EXPECT_FALSE(w().Shown("Squad"));
  EXPECT_EQ(C::EditTeamIndex, 2);
  EXPECT_EQ(C::EditPlayerIndex, row);
  // Saving a new captain must also clear the old one's mark, or Continue would refuse the squad
  // for having two. CaptainIndex is brought up to date by Continue, not by the save.
  Toggle("Captain", true);
  w().Click("EditPlayer/Save");
  EXPECT_TRUE(w().Shown("Squad"));
  EXPECT_TRUE(Mine().PlayerList[row].isCaptain);
  EXPECT_FALSE(Mine().PlayerList[oldCaptain].isCaptain);
  EXPECT_EQ(Mine().CaptainIndex, oldCaptain) << "the index follows only on continue";
  EXPECT_EQ(w().Text(Row(row)), UpperCase(Mine().PlayerList[row].PlayerName) + " (C)");
  w().Click("Squad/Continue");
  EXPECT_TRUE(w().Shown("Squad/Confirm"));
  EXPECT_EQ(Mine().CaptainIndex, row);

  // The opponent's rows edit the opponent.
  w().Click("Squad/Confirm/Close");
  // Row 13 in the shared numbering is the opponent's row 2, so the editor must be pointed at team
  // 5, player 2.
  Edit(11 + 2);
  EXPECT_EQ(C::EditTeamIndex, 5);
  EXPECT_EQ(C::EditPlayerIndex, 2);
}

// Follows the editor's working values in both directions: choosing a bowling kind drops the keeper
// mark, and choosing keeper drops the kind and hides the hand toggles. Kind0 stands for a player
// who does not bowl.
TEST_F(SquadPageTest, KeeperAndBowlerExcludeEachOther) {
  OpenSquads();
  const int keeper = Mine().KeeperIndex;
  Edit(keeper);
  EXPECT_TRUE(On("Keeper"));
  EXPECT_TRUE(On("Kind0"));
  EXPECT_FALSE(w().Shown("EditPlayer/BowlLeft"));
  Toggle("Kind3", true);  // off-break for the keeper
  EXPECT_FALSE(On("Keeper"));
  EXPECT_TRUE(w().Shown("EditPlayer/BowlRight"));
  EXPECT_TRUE(On("BowlRight"));
  // Kind 3 is stored as code "1"; the kind number and the code are not the same.
  EXPECT_EQ(w().editor->bowlingRank, "1");
  Toggle("Keeper", true);
  EXPECT_TRUE(On("Kind0"));
  EXPECT_FALSE(On("Kind3"));
  EXPECT_EQ(w().editor->bowlingRank, "");
  EXPECT_FALSE(w().Shown("EditPlayer/BowlRight"));
  w().Click("EditPlayer/Save");
  EXPECT_TRUE(Mine().PlayerList[keeper].isKeeper);
  EXPECT_EQ(Mine().PlayerList[keeper].BowlerList.bowlingRank, "");
}

TEST_F(SquadPageTest, SavedBowlingKindAndHand) {
  struct Case {
    const char* kind;
    const char* hand;
    const char* storedHand;
    const char* style;
    const char* code;
  };
  const Case cases[] = {{"Kind3", "BowlRight", "R", "Right Arm offbreak", "1"},
                        {"Kind3", "BowlLeft", "L", "Left Arm offbreak", "1"},
                        {"Kind2", "BowlLeft", "L", "Slow left-arm orthodox", "2"},
                        {"Kind1", "BowlRight", "R", "Right Arm Medium Fast", "0"},
                        {"Kind4", "BowlLeft", "L", "Medium Pace", "3"}};
  OpenSquads();
  // Starts from a player who does not bowl, so the first case has to create the whole bowling
  // entry. Later cases overwrite what the previous one saved.
  const int row = FirstBowler(Mine(), false);
  ASSERT_GE(row, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.hand);
    Edit(row);
    // The kind goes before the hand, because the hand toggles are not shown while Kind0 is on.
    Toggle(c.kind, true);
    Toggle(c.hand, true);
    Toggle("BatLeft", true);
    w().Click("EditPlayer/Save");
    const PlayerInfo& p = Mine().PlayerList[row];
    EXPECT_EQ(p.BowlerList.BowlingHand, c.storedHand);
    EXPECT_EQ(p.BowlerList.Style, c.style);
    EXPECT_EQ(p.BowlerList.bowlingRank, c.code);
    EXPECT_EQ(p.BatsmanList.BattingHand, "L");
    EXPECT_EQ(p.BatsmanList.Style, "Left Hand Batsman");
  }
  // Relies on the last case above having saved Kind4 with the left hand.
  Edit(row);
  EXPECT_TRUE(On("Kind4")) << "the editor shows the stored kind";
  EXPECT_TRUE(On("BowlLeft"));
  // Going back to no bowling must empty the rank, hand and style together.
  Toggle("Kind0", true);
  w().Click("EditPlayer/Save");
  EXPECT_EQ(Mine().PlayerList[row].BowlerList.bowlingRank, "");
  EXPECT_EQ(Mine().PlayerList[row].BowlerList.BowlingHand, "");
  EXPECT_EQ(Mine().PlayerList[row].BowlerList.Style, "");
}

TEST_F(SquadPageTest, NamesAreCheckedBeforeSaving) {
  struct Case {
    const char* typed;
    const char* error;  // empty: saved
    const char* stored;
  };
  const Case cases[] = {{"   ", "Please enter player name.", ""},
                        {"O'Dell", "Special characters are not allowed.", ""},
                        {"  ab-cd", "", "ab-cd"},
                        {"Ravel Q 2", "", "Ravel Q 2"}};
  OpenSquads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = Mine().PlayerList[6].PlayerName;
    Edit(6);
    // The rejected rows cover a name of spaces alone and an apostrophe. The accepted ones show
    // that leading spaces are dropped and that hyphens, digits and inner spaces stay.
    TypeName(c.typed);
    w().Click("EditPlayer/Save");
    if (*c.error) {
      EXPECT_TRUE(w().Shown("EditPlayer/Error"));
      EXPECT_EQ(w().Text("EditPlayer/Error/Text"), c.error);
      EXPECT_EQ(Mine().PlayerList[6].PlayerName, before);
      EXPECT_TRUE(w().Shown("EditPlayer"));
      // The refused text still counts as a change, so Cancel asks and Yes is needed to return to
      // the squad page for the next case.
      w().Click("EditPlayer/Cancel");
      w().Click("EditPlayer/Discard/Yes");
    } else {
      EXPECT_EQ(Mine().PlayerList[6].PlayerName, c.stored);
      EXPECT_TRUE(w().Shown("Squad"));
    }
  }
}

TEST_F(SquadPageTest, CancellingWithChangesAsksFirst) {
  OpenSquads();
  const PlayerInfo before = Mine().PlayerList[7];
  Edit(7);
  w().Click("EditPlayer/Cancel");  // nothing touched: closes at once
  EXPECT_TRUE(w().Shown("Squad"));
  EXPECT_FALSE(w().Shown("EditPlayer"));

  Edit(7);
  TypeName("Someone Else");
  // Flips whatever the record holds, so the toggle differs from the stored mark for captains and
  // others alike.
  Toggle("Captain", !On("Captain"));
  w().Click("EditPlayer/Cancel");
  ASSERT_TRUE(w().Shown("EditPlayer/Discard"));
  EXPECT_EQ(w().Text("EditPlayer/Discard/Text"), "Are you sure to discard the changes made!");
  // Calls the raw ui click, whose result says whether the click got through.
  EXPECT_FALSE(w().ui.Click("EditPlayer/Save")) << "the question covers the editor";
  w().Click("EditPlayer/Discard/No");
  EXPECT_TRUE(w().Shown("EditPlayer"));
  EXPECT_EQ(w().ui.Get<engine::ui::TextInput>("EditPlayer/Name").text(), UpperCase(before.PlayerName))
      << "filled afresh from the record";
  EXPECT_EQ(On("Captain"), before.isCaptain);
  // Answering No put the stored name back, so a new change is needed; otherwise Cancel would close
  // at once without the question.
  TypeName("Someone Else");
  w().Click("EditPlayer/Cancel");
  w().Click("EditPlayer/Discard/Yes");
  EXPECT_TRUE(w().Shown("Squad"));
  EXPECT_EQ(Mine().PlayerList[7].PlayerName, before.PlayerName);
  EXPECT_EQ(Mine().PlayerList[7].isCaptain, before.isCaptain);
}

// A saved edit is stored as the mode's squad copy, which the team reader then uses.
TEST_F(SquadPageTest, SavedEditIsTheStoredSquadCopy) {
  struct Case {
    std::vector<std::string> open;
    const char* key;
  };
  const Case cases[] = {
      {{"MainMenu/QuickPlay", "MatchLength/Package0/Select"}, "teamlist"},
      {{"MainMenu/WorldCup", "MatchLength/Package0/Select"}, "teamlistWC"},
      {{"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan", "MatchLength/Package0/Select"}, "teamlistPak"},
      {{"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperOver"}, "teamlistArcade"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // An emptied store and default state mean the key checked below can come from nowhere but this
    // case.
    secure.DeleteAll();
    C::ResetToDefaults();
    C::tickets = 10;
    w().menu->Show();
    for (const auto& click : c.open) w().Click(click);
    w().Click("TeamSelection/Continue");
    if (!w().Shown("Squad")) w().squads->showMe(1);  // the tournament screens open it
    Edit(3);
    TypeName("Tamsin Vole");
    w().Click("EditPlayer/Save");
    auto stored = secure.GetString(c.key);
    ASSERT_TRUE(stored);
    // The stored text must equal the writer's output for the live list, and is then read back to
    // prove that the edit survives the round trip.
    EXPECT_EQ(*stored, WriteSquadCopy(C::TeamList));
    auto read = ReadSquadText(*stored);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_GT(read.teams.size(), static_cast<size_t>(C::myTeamIndex));
    EXPECT_EQ(read.teams[C::myTeamIndex].team.PlayerList[3].PlayerName, "Tamsin Vole");
    // Without this the next case would find the page already shown and skip opening it for its own
    // mode.
    w().squads->hideMe();
  }
}

TEST_F(SquadPageTest, MissingTeamsNeverCrashThePage) {
  OpenSquads();
  // One index lies past the end of the list and the other below zero. The page hides its rows, and
  // Continue gives the message for a side without a captain.
  C::myTeamIndex = 40;
  C::opponentTeamIndex = -1;
  w().squads->showMe(1);
  EXPECT_FALSE(w().Shown(Row(0)));
  w().Click("Squad/Continue");
  EXPECT_EQ(ErrorText(), "Please choose your team's captain.");
  C::EditTeamIndex = 40;
  w().editor->EditPlayerInfo();
  EXPECT_FALSE(w().Shown("EditPlayer"));
}

TEST_F(SquadPageTest, BackReturnsWhereThePageCameFrom) {
  struct Case {
    int mode;
    std::function<void()> state;
    const char* opened;  // empty: team selection
  };
  // The same mode can lead to different screens depending on saved progress: mode 1 returns to the
  // fixtures when "tour" is stored and to team selection when it is not.
  const Case cases[] = {
      {0, [] {}, ""},
      {1, [] { ProgressStores::Secure().SetString("tour", "0&1&2&0"); }, "fixtures"},
      {1, [] {}, ""},
      {2, [] { C::ZenithIndiaTournamentStage = 1; }, "league play-off"},
      {3, [] { C::WCTournamentStage = 0; }, "world cup groups"},
      {3, [] { C::WCTournamentStage = 2; }, "world cup play-off"},
      {4, [] {}, "super over levels"},
      {5, [] { C::CTLevelId = 3; }, "chase sub-levels 3"},
  };
  OpenSquads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    C::PlayModeSelected = c.mode;
    c.state();
    w().opened.clear();
    w().squads->showMe(1);
    w().Click("Squad/Back");
    EXPECT_FALSE(w().Shown("Squad"));
    if (*c.opened) {
      // Compares the whole list, so opening a second screen as well would fail.
      EXPECT_EQ(w().opened, std::vector<std::string>{c.opened});
    } else {
      EXPECT_TRUE(w().Shown("TeamSelection"));
    }
    // Hides team selection so it cannot satisfy a later case, and removes "tour" so the second
    // mode 1 case runs without it.
    w().teams->hideMe();
    secure.DeleteKey("tour");
  }
}

}  // namespace
}  // namespace crease
