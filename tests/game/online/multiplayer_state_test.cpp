/*
 * Checks the rules behind a multiplayer room: who sits in which of five slots, how scores become
 * ranks, texts and winnings, and which JSON is accepted as a room's deliveries. The slot tests
 * drive one static player table, so calls within a test build on each other and the fixture wipes
 * the table afterwards. The other tests pass values in and compare what comes out. The delivery
 * tests share a builder that makes one valid over, which a test can then spoil in a single place.
 */
#include "game/online/multiplayer_state.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

using nlohmann::json;

class MultiplayerStateTest : public ::testing::Test {
 protected:
  void TearDown() override { Multiplayer::Reset(); }
};

TEST_F(MultiplayerStateTest, AFourPartPlayerListGivesTwoPlayersAndThreeWaitingSlots) {
  Multiplayer::SetPlayerList("17|Asha|42|Ben");
  EXPECT_EQ(Multiplayer::playerCount, 2);
  EXPECT_EQ(Multiplayer::playerList[0].PlayerId, 17);
  EXPECT_EQ(Multiplayer::playerList[1].PlayerName, "Ben");
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(Multiplayer::playerList[i].PlayerId, -1);
    EXPECT_EQ(Multiplayer::playerList[i].PlayerName, "waiting for player...");
  }
  // A list with an odd part or more than five players keeps only whole pairs, five at most.
  Multiplayer::SetPlayerList("1|A|2|B|3|C|4|D|5|E|6|F|7");
  // Thirteen parts make six pairs and a stray 7; the sixth pair, F, and the stray are dropped.
  EXPECT_EQ(Multiplayer::playerCount, 5);
  EXPECT_EQ(Multiplayer::playerList[4].PlayerName, "E");
  Multiplayer::SetPlayerList("");
  EXPECT_EQ(Multiplayer::playerCount, 0);
}

TEST_F(MultiplayerStateTest, APlayerLeavingMovesTheOthersUp) {
  Multiplayer::SetPlayerList("1|A|2|B|3|C");
  // The argument is a player id, not a slot: id 2 sits in slot 1, so C moves there from slot 2,
  // which becomes a waiting slot again.
  Multiplayer::RemovePlayer(2);
  EXPECT_EQ(Multiplayer::playerCount, 2);
  EXPECT_EQ(Multiplayer::playerList[1].PlayerName, "C");
  EXPECT_EQ(Multiplayer::playerList[2].PlayerName, "waiting for player...");
  Multiplayer::RemovePlayer(99);  // not there: nothing changes
  EXPECT_EQ(Multiplayer::playerCount, 2);
  Multiplayer::AddPlayer(4, "D");
  EXPECT_EQ(Multiplayer::playerList[2].PlayerId, 4);
}

TEST_F(MultiplayerStateTest, RanksByRunsThenFewerWicketsAndSharesTies) {
  auto row = [](int id, const char* runs, int wickets) {
    MultiplayerScore s;
    s.PlayerId = id;
    s.Score = runs;
    s.Wickets = wickets;
    return s;
  };
  std::vector<MultiplayerScore> scores = {row(1, "40", 4), row(2, "40", 2), row(3, "55", 9), row(4, "40", 2),
                                          row(-1, "0", 0)};
  SortAndRankScores(scores);
  std::vector<std::pair<int, int>> got;
  for (const auto& s : scores) got.emplace_back(s.PlayerId, s.Rank);
  // Equal runs and wickets share a rank and the next rank skips: player 3 leads with 55, players 2
  // and 4 tie at 2 on 40 for 2, and player 1, on 40 for 4, is 4th rather than 3rd. The row with id
  // -1 goes last with rank 0.
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{3, 1}, {2, 2}, {4, 2}, {1, 4}, {-1, 0}}));
}

TEST_F(MultiplayerStateTest, RankAndBallsLeftTexts) {
  const std::pair<int, const char*> ranks[] = {{1, "1ST"}, {2, "2ND"}, {3, "3RD"}, {4, "4TH"}, {5, "5TH"},
                                               {11, "11TH"}, {12, "12TH"}, {13, "13TH"}, {21, "21ST"}, {0, ""}};
  for (const auto& [rank, text] : ranks) EXPECT_EQ(RankText(rank), text) << rank;
  EXPECT_EQ(RankPositionText(2, 4), "2ND/4");
  struct Case {
    int overs, balls;
    const char* text;
  };
  // The text starts at the last 3 balls of a 2-over match (12 - 9 = 3) and the last 6 of a 5-over
  // one (30 - 24 = 6); one ball earlier it is empty.
  const Case cases[] = {{2, 8, ""}, {2, 9, "3 BALLS LEFT"}, {2, 11, "1 BALL LEFT"}, {2, 12, "0 BALLS LEFT"},
                        {5, 23, ""}, {5, 24, "6 BALLS LEFT"}, {5, 29, "1 BALL LEFT"}};
  for (const auto& c : cases) EXPECT_EQ(BallsLeftText(c.overs, c.balls), c.text) << c.overs << "/" << c.balls;
}

TEST_F(MultiplayerStateTest, WinningsByFinalRank) {
  EXPECT_EQ(Multiplayer::WinningsFor(5, 3), 600);
  EXPECT_EQ(Multiplayer::WinningsFor(2, 1), 500);
  EXPECT_EQ(Multiplayer::WinningsFor(2, 5), 100);
  EXPECT_EQ(Multiplayer::WinningsFor(5, 0), 0);
  EXPECT_EQ(Multiplayer::WinningsFor(5, 6), 0);
}

json Over(json type = 0) {
  json spots = json::array();
  for (int i = 0; i < 6; ++i) spots.push_back({-0.2, 0, 4.5});
  // Some values are numbers and some numeric text, since the parser must take either.
  return {{"bowlerHand", 0}, {"bowlerSide", "1"}, {"bowlerType", type},
          {"bowlingAngle", {0, 1, 0, 1, 0, "1"}}, {"bowlingSpeed", {7, 8, 9, 6, 7, "8"}},
          {"bowlingSpot", {{"LHB", spots}, {"RHB", spots}}}};
}

TEST_F(MultiplayerStateTest, ReadsTheRoomsDeliveries) {
  auto overs = ParseBallParameters(json::array({Over(0), Over(1), Over("2")}), 3);
  ASSERT_TRUE(overs);
  ASSERT_EQ(overs->size(), 3u);
  EXPECT_EQ((*overs)[0].bowlerHand, "left");
  EXPECT_EQ((*overs)[0].bowlerSide, "right");
  EXPECT_EQ((*overs)[0].bowlerType, "fast");
  EXPECT_EQ((*overs)[1].bowlerType, "offspin");
  EXPECT_EQ((*overs)[2].bowlerType, "legspin");
  EXPECT_EQ((*overs)[0].bowlingSpeed[5], 8);
  EXPECT_EQ((*overs)[0].bowlingSpotR[2], (Point3{-0.2f, 0, 4.5f}));
}

TEST_F(MultiplayerStateTest, RefusesMalformedDeliveries) {
  // Apart from the first and last, each entry has the two overs asked for and one flaw in the
  // first of them, so the refusal can only come from that flaw.
  std::vector<json> bad;
  bad.push_back(json::array({Over()}));  // fewer overs than the room has
  auto five_balls = Over();
  five_balls["bowlingSpeed"] = {7, 8, 9, 6, 7};
  bad.push_back(json::array({five_balls, Over()}));
  auto fast = Over();
  fast["bowlingSpeed"][0] = 50;
  bad.push_back(json::array({fast, Over()}));
  auto off_pitch = Over();
  off_pitch["bowlingSpot"]["RHB"][3] = {40, 0, 4};
  bad.push_back(json::array({off_pitch, Over()}));
  auto not_a_number = Over();
  not_a_number["bowlingSpot"]["LHB"][0] = {"x", 0, 4};
  bad.push_back(json::array({not_a_number, Over()}));
  auto no_type = Over();
  no_type.erase("bowlerType");
  bad.push_back(json::array({no_type, Over()}));
  bad.push_back(json("text"));
  for (const auto& b : bad) EXPECT_FALSE(ParseBallParameters(b, 2)) << b.dump();
}

TEST_F(MultiplayerStateTest, NumbersAsNumbersOrText) {
  EXPECT_EQ(JsonInt(json(5)), 5);
  EXPECT_EQ(JsonInt(json("5")), 5);
  EXPECT_EQ(JsonInt(json(5.0)), 5);
  EXPECT_FALSE(JsonInt(json(5.5)));
  // The whole text must be the number, so a trailing space is enough to refuse it.
  EXPECT_FALSE(JsonInt(json("5 ")));
  EXPECT_FALSE(JsonInt(json("")));
  EXPECT_FALSE(JsonInt(json(nullptr)));
  EXPECT_FALSE(JsonInt(json(1e12)));
  EXPECT_FLOAT_EQ(*JsonFloat(json("-0.25")), -0.25f);
  EXPECT_FALSE(JsonFloat(json("nan")));
}

}  // namespace
}  // namespace crease
