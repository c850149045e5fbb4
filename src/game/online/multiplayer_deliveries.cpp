/*
 * Picks the delivery for a room match from the shared overs, so the same arguments and overs give
 * the same ball.
 */
#include "game/online/multiplayer_deliveries.h"

namespace crease {

std::optional<RoomBall> RoomBallFor(const std::vector<MultiplayerOver>& overs, int legalBalls, int rebowl) {
  const int total = static_cast<int>(overs.size()) * 6;
  // Also rejects an empty list, where total is 0, before the modulo below could divide by it.
  if (legalBalls < 0 || legalBalls >= total || rebowl < 0) return std::nullopt;
  const MultiplayerOver& over = overs[legalBalls / 6];
  // Again: from the other half of the room's balls, one further on each time.
  const int from = rebowl == 0 ? legalBalls : (legalBalls + total / 2 + rebowl - 1) % total;
  // With two overs, ball 3 bowled again uses (3 + 6 + 0) % 12 = 9, over 1 ball 3, then 10. The
  // bowler still comes from the current over.
  const MultiplayerOver& delivery = overs[from / 6];
  const int i = from % 6;
  RoomBall ball;
  ball.bowlerKind = over.bowlerType;
  ball.bowlerSide = over.bowlerSide;
  ball.bowlerHand = over.bowlerHand;
  ball.angle = delivery.bowlingAngle[i];
  ball.speed = delivery.bowlingSpeed[i];
  ball.spotL = {delivery.bowlingSpotL[i].x, delivery.bowlingSpotL[i].y, delivery.bowlingSpotL[i].z};
  ball.spotR = {delivery.bowlingSpotR[i].x, delivery.bowlingSpotR[i].y, delivery.bowlingSpotR[i].z};
  return ball;
}

}  // namespace crease
