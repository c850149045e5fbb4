#pragma once
// The room's deliveries as the ground bowls them: ball n of the innings (legal balls) is ball
// n % 6 of over n / 6.
#include <optional>
#include <vector>

#include "game/ground/delivery/room_ball.h"
#include "game/online/multiplayer_state.h"

namespace crease {

// None past the room's last over. A ball bowled again after a wide or a no-ball (`rebowl`
// times) keeps its over's bowler but takes the spot, speed and turn of a ball from the other
// half of the room's balls, so that a ball the room drew wide is not bowled wide for ever,
// and every player who bowls it again faces the same one.
std::optional<RoomBall> RoomBallFor(const std::vector<MultiplayerOver>& overs, int legalBalls, int rebowl = 0);

}  // namespace crease
