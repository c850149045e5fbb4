#include "game/online/multiplayer_deliveries.h"

namespace crease {

std::optional<RoomBall> RoomBallFor(const std::vector<MultiplayerOver>& overs, int legalBalls) {
  if (legalBalls < 0 || legalBalls / 6 >= static_cast<int>(overs.size())) return std::nullopt;
  const MultiplayerOver& over = overs[legalBalls / 6];
  const int i = legalBalls % 6;
  RoomBall ball;
  ball.bowlerKind = over.bowlerType;
  ball.bowlerSide = over.bowlerSide;
  ball.bowlerHand = over.bowlerHand;
  ball.angle = over.bowlingAngle[i];
  ball.speed = over.bowlingSpeed[i];
  ball.spotL = {over.bowlingSpotL[i].x, over.bowlingSpotL[i].y, over.bowlingSpotL[i].z};
  ball.spotR = {over.bowlingSpotR[i].x, over.bowlingSpotR[i].y, over.bowlingSpotR[i].z};
  return ball;
}

}  // namespace crease
