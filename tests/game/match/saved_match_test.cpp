// The saved match: its text, reading it back, and resuming from it exactly.
#include <gtest/gtest.h>

#include <random>

#include "apps/score_document.h"
#include "match_test_support.h"

namespace {

using crease::AutoSave;
using crease::CONTROLLER;
using namespace matchtest;

// The four reports leave 1, 4, W and a no-ball without runs. In ballListInfo the no-ball takes a
// slot of its own as 0, and ballExtras names that slot by its zero-based position, 3, with nb,
// while ballUpdate holds just 14W.
TEST(SavedMatch, TextHoldsTheStateAndReadsBackToTheSameText) {
  SetUpMatch(0, 3, true);
  Harness h;
  h.PlayAll({Runs(1), Runs(4, true), Out(3, 10), NoBall(0)});
  std::string text = AutoSave::ReadFile();
  ASSERT_FALSE(text.empty());
  // rfind from position 0 matches only at the very start, so this fixes the order of the leading
  // tags, not merely their presence.
  EXPECT_EQ(text.rfind("<SavedDetail><controller><currentPageIndex>0</currentPageIndex><myTeamIndex>0", 0), 0u);
  EXPECT_NE(text.find("<ballUpdate>14W</ballUpdate>"), std::string::npos);
  EXPECT_NE(text.find("<ballListInfo>1|4|W|0|</ballListInfo><ballExtras>3|nb|</ballExtras>"), std::string::npos);
  EXPECT_NE(text.find("<Game><FreeHit>True</FreeHit><BIndex>"), std::string::npos);
  // Only the player's own team carries bowlingRank; only the keeper and captain carry marks.
  size_t opp = text.find("<oppteam><player");
  // Asserted first because a find started from npos returns npos, and the absence check on
  // bowlingRank would then pass on nothing.
  ASSERT_NE(opp, std::string::npos);
  EXPECT_NE(text.find("bowlingRank=", text.find("<players>")), std::string::npos);
  EXPECT_EQ(text.find("bowlingRank=", text.find("<oppteam><player")), std::string::npos);

  // Fresh teams drop the scores and cards, so the rebuilt text can match only if the parse put
  // them back.
  CONTROLLER::TeamList = {MakeTeam("Alpha", "alp"), MakeTeam("Bravo", "brv")};
  ASSERT_TRUE(AutoSave::ParseSavedMatch(text));
  EXPECT_EQ(AutoSave::BuildSavedText(), text);
}

TEST(SavedMatch, DamagedOrForeignEntriesChangeNothing) {
  SetUpMatch(0, 3, true);
  Harness h;
  h.PlayAll({Runs(1), Runs(2)});
  std::string text = AutoSave::ReadFile();
  const std::string cuts[] = {
      text.substr(0, text.size() / 2),
      "",
      "<SavedDetail><controller></controller></SavedDetail>",
      [&] {
        std::string t = text;
        // The 15 characters replaced are the 14 of the tag and one digit of the index; 99 lies
        // past the eleven players while the tags stay intact.
        t.replace(t.find("<StrikerIndex>"), 15, "<StrikerIndex>99");
        return t;
      }(),
      [&] {
        std::string t = text;
        t.replace(t.find("RunsScored=\"") + 12, 1, "x");
        return t;
      }(),
  };
  for (const std::string& bad : cuts) {
    SetUpMatch(0, 3, true);
    CONTROLLER::StrikerIndex = 0;
    // AutoSave still reads h.store, which the Harness constructor gave it, so overwriting the
    // entry there is enough to feed it the damaged text.
    h.store.SetString("Exhibition", bad);
    EXPECT_FALSE(AutoSave::LoadGame());
    // The saved innings holds 3 runs and the reset team none, so 0 shows that a rejected text is
    // not loaded in part.
    EXPECT_EQ(CONTROLLER::TeamList[0].currentMatchScores, 0);
    EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[0].BatsmanList.Status, "");
  }
}


TEST(SavedMatch, MultiplayerWritesNothing) {
  SetUpMatch(6, 3, true);
  engine::MemoryStore store;
  AutoSave::SetStore(&store);
  CONTROLLER::PlayModeSelected = 6;
  // A store is set, so the empty key list comes from the mode and not from the want of a place to
  // write.
  EXPECT_FALSE(AutoSave::SaveInGameMatch());
  EXPECT_TRUE(store.Keys().empty());
}

// A varied match: runs, boundaries, wides, no-balls (free hits), wickets of every kind.
std::vector<crease::BallReportLine> VariedMatch(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<crease::BallReportLine> reports;
  for (int i = 0; i < 400; ++i) {
    // Of the 40 picks 14 are dots, 16 score off the bat, 2 are wides, 1 is a no-ball and 7 are
    // wickets.
    int pick = static_cast<int>(rng() % 40);
    if (pick < 14) reports.push_back(Runs(0));
    else if (pick < 22) reports.push_back(Runs(1));
    else if (pick < 25) reports.push_back(Runs(2));
    else if (pick < 28) reports.push_back(Runs(4, true));
    else if (pick < 30) reports.push_back(Runs(6, true));
    else if (pick < 32) reports.push_back(Wide(1));
    else if (pick < 33) reports.push_back(NoBall(pick % 2 ? 4 : 1, pick % 2 == 1));
    else reports.push_back(Out(1 + static_cast<int>(rng() % 6), static_cast<int>(rng() % 11)));
  }
  return reports;
}

// Plays the reports into a fresh match (or resumes the saved one) until they run out or the
// match ends; returns how many were taken.
size_t PlayFrom(engine::MemoryStore& store, bool resume, const std::vector<crease::BallReportLine>& reports,
                size_t from, size_t count) {
  // Setting CONTROLLER up afresh plays the part of a new process: on a resume, what was played
  // before can come only from the store.
  SetUpMatch(0, 1, true);
  CONTROLLER::GameStartsFromSave = resume;
  AutoSave::SetStore(&store);
  AutoSave::ResetSavedOverState();
  crease::ScriptedMatch match(store);
  EXPECT_TRUE(match.Start(11));
  size_t taken = 0;
  for (size_t i = from; i < reports.size() && taken < count && !match.Over(); ++i, ++taken) {
    EXPECT_EQ(match.Deliver(reports[i]), "") << "report " << i;
  }
  return taken;
}

TEST(SavedMatch, StoppedAndResumedAfterAnyBallEndsAsTheUninterruptedMatch) {
  for (uint32_t seed : {1u, 2u}) {
    std::vector<crease::BallReportLine> reports = VariedMatch(seed);
    engine::MemoryStore whole;
    size_t total = PlayFrom(whole, false, reports, 0, reports.size());
    std::string expected = apps::ScoreDocument().dump();
    ASSERT_FALSE(apps::ResultLine().empty());
    // Each stop gets its own store. The stop at total is left out because the match is over by
    // then and has nothing to resume.
    for (size_t n = 1; n < total; ++n) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " stopped after " + std::to_string(n));
      engine::MemoryStore store;
      PlayFrom(store, false, reports, 0, n);
      // The count of reports played must equal n, or the resumed part would start from the wrong
      // report.
      size_t played = crease::ScriptedMatch::ReportsPlayed();
      ASSERT_EQ(played, n);
      PlayFrom(store, true, reports, n, reports.size());
      ASSERT_EQ(apps::ScoreDocument().dump(), expected);
    }
  }
}

// The saved match says whether the next ball is a free hit: after a no-ball, and still after a
// wide bowled as the free hit (a wide is no ball of the over), but not once the free hit has
// been bowled. A resume reads the same answer back.
TEST(SavedMatch, TheFreeHitStillOwedIsSavedAndReadBack) {
  struct FreeHitCase {
    const char* name;
    std::vector<crease::BallReportLine> reports;
    bool freeHitNext;
  };
  const FreeHitCase cases[] = {
      {"a no-ball", {Runs(0), NoBall(1)}, true},
      {"a wide", {Wide(1)}, false},
      {"a wide as the free hit", {NoBall(0), Wide(1)}, true},
      {"two wides as the free hit", {NoBall(0), Wide(1), Wide(5, true)}, true},
      {"the free hit bowled", {NoBall(0), Runs(2)}, false},
      {"the free hit bowled after a wide", {NoBall(0), Wide(1), Runs(0)}, false},
      {"a no-ball as the free hit", {NoBall(0), NoBall(4, true)}, true},
  };
  for (const FreeHitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpMatch(0, 1, true);
    engine::MemoryStore store;
    {
      Harness h;
      h.PlayAll(c.reports);
      EXPECT_EQ(CONTROLLER::isFreeHitBall, c.freeHitNext);
      const std::string text = AutoSave::ReadFile();
      EXPECT_NE(text.find(c.freeHitNext ? "<FreeHit>True</FreeHit>" : "<FreeHit>False</FreeHit>"), std::string::npos);
      // The Harness and its store end with this block, so the text is copied to the outer store
      // for the load below.
      store.SetString(AutoSave::GenerateFileName(), text);
    }
    SetUpMatch(0, 1, true);
    // The flag must be down before the load; otherwise a true afterwards could be left over from
    // the match just played.
    ASSERT_FALSE(CONTROLLER::isFreeHitBall);
    AutoSave::SetStore(&store);
    ASSERT_TRUE(AutoSave::LoadGame());
    EXPECT_EQ(CONTROLLER::isFreeHitBall, c.freeHitNext);
  }
  // The stores above are locals, so AutoSave must not keep a pointer to the last one.
  AutoSave::SetStore(nullptr);
}

}  // namespace
