#pragma once
// The room's deliveries as the ground bowls them: ball n of the innings (legal balls) is ball
// n % 6 of over n / 6.
#include <optional>
#include <vector>

#include "game/ground/delivery/room_ball.h"
#include "game/online/multiplayer_state.h"

namespace crease {

// None past the room's last over.
std::optional<RoomBall> RoomBallFor(const std::vector<MultiplayerOver>& overs, int legalBalls);

}  // namespace crease
