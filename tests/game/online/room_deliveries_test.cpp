// The room's deliveries on the ground: every player of a room faces the same balls, whatever
// his own match draws.
#include <gtest/gtest.h>

#include "game/ground/delivery/nets.h"
#include "game/online/multiplayer_deliveries.h"

namespace crease {
namespace {

// One fast and one leg-spin over. Within an over each ball has its own length z in both hands'
// lists, so a ball taken from the wrong index shows up in the comparisons.
std::vector<MultiplayerOver> TwoOvers() {
  MultiplayerOver pace{"fast", "right", "right", {0, 0, 0, 0, 0, 0}, {6, 7, 8, 9, 6, 7}, {}, {}};
  MultiplayerOver spin{"legspin", "left", "left", {0, 1, 2, 1, 0, 2}, {2, 3, 4, 2, 3, 4}, {}, {}};
  for (int i = 0; i < 6; ++i) {
    pace.bowlingSpotR[i] = {-0.6f + 0.1f * i, 0, 1.5f + 0.9f * i};
    pace.bowlingSpotL[i] = {0.2f - 0.1f * i, 0, 2.0f + 0.8f * i};
    spin.bowlingSpotR[i] = {-0.3f + 0.05f * i, 0, 4.0f + 0.4f * i};
    spin.bowlingSpotL[i] = {0.1f, 0, 3.5f + 0.5f * i};
  }
  return {pace, spin};
}

TEST(RoomDeliveries, BallNOfTheInningsIsBallNModSixOfOverNDivSix) {
  const auto overs = TwoOvers();
  auto first = RoomBallFor(overs, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bowlerKind, "fast");
  EXPECT_EQ(first->BowlerTypeNumber(), 0);
  EXPECT_EQ(first->speed, 6);
  // Ball 7 is over 7 / 6 = 1, ball 7 % 6 = 1: the second ball of the spin over, with angle 1 and a
  // left-hand length of 3.5 + 0.5 * 1 = 4.0.
  auto eighth = RoomBallFor(overs, 7);
  ASSERT_TRUE(eighth);
  EXPECT_EQ(eighth->bowlerKind, "legspin");
  EXPECT_EQ(eighth->BowlerTypeNumber(), 2);
  EXPECT_EQ(eighth->bowlerHand, "left");
  EXPECT_EQ(eighth->angle, 1);
  EXPECT_FLOAT_EQ(eighth->spotL.z, 4.0f);
  // Two overs hold balls 0 to 11, so 12 and -1 both yield no ball.
  EXPECT_FALSE(RoomBallFor(overs, 12));
  EXPECT_FALSE(RoomBallFor(overs, -1));
}

// Plays the two overs in the nets with the room as the source of the balls. The seed still differs
// between calls, which lets the caller tell the room's choices from the run's own draws.
NetsResult Bowl(uint64_t seed, const std::string& battingHand) {
  const auto overs = TwoOvers();
  NetsOptions o;
  o.balls = 12;
  o.seed = seed;
  o.batsman = "leave";
  o.battingHand = battingHand;
  o.roomBall = [overs](int ball) { return RoomBallFor(overs, ball); };
  return RunNets(o);
}

TEST(RoomDeliveries, EveryPlayerOfARoomFacesTheSameBalls) {
  for (const std::string hand : {"right", "left"}) {
    const NetsResult a = Bowl(11, hand), b = Bowl(987654321, hand);
    ASSERT_EQ(a.balls.size(), 12u);
    const auto overs = TwoOvers();
    for (size_t i = 0; i < a.balls.size(); ++i) {
      const auto& x = a.balls[i];
      const auto& y = b.balls[i];
      // The same spot and speed for both players, whatever their own seeds draw...
      EXPECT_EQ(x.spot.x, y.spot.x) << hand << " ball " << i;
      EXPECT_EQ(x.spot.z, y.spot.z) << hand << " ball " << i;
      EXPECT_EQ(x.speed, y.speed) << hand << " ball " << i;
      EXPECT_EQ(x.end, y.end) << hand << " ball " << i;
      // ... and they are the room's: its length, its speed, raised onto the pitch.
      const auto room = *RoomBallFor(overs, static_cast<int>(i));
      // The batting hand decides which of the room's two lists of spots applies.
      const auto& spot = hand == "right" ? room.spotR : room.spotL;
      EXPECT_FLOAT_EQ(x.spot.z, spot.z) << hand << " ball " << i;
      // The room's spots lie at y = 0, so the ball is expected to pitch at 0.06.
      EXPECT_FLOAT_EQ(x.spot.y, spot.y + 0.06f) << hand << " ball " << i;
      EXPECT_FLOAT_EQ(x.speed, static_cast<float>(room.speed)) << hand << " ball " << i;
      EXPECT_FALSE(x.overstep);
    }
  }
}

// The counterpart of the test above: with no roomBall set, the seed decides where the balls pitch.
TEST(RoomDeliveries, WithoutARoomTheComputerChoosesItsOwnBalls) {
  NetsOptions o;
  o.balls = 6;
  o.batsman = "leave";
  o.seed = 11;
  const NetsResult a = RunNets(o);
  o.seed = 12;
  const NetsResult b = RunNets(o);
  int same = 0;
  // Counts the balls of equal length. One differing ball out of six is enough to pass, since two
  // seeds may agree on some of them by chance.
  for (size_t i = 0; i < a.balls.size(); ++i) same += a.balls[i].spot.z == b.balls[i].spot.z;
  EXPECT_LT(same, 6);
}

}  // namespace
}  // namespace crease
