#pragma once
// One delivery of the match document: over, ball, bowler, batsman, runs off the bat, each kind
// of extra, the boundary, the wicket (null when none) with its fielder and the player out.
#include <nlohmann/json.hpp>

#include "game/sim/sim_delivery.h"

namespace apps {

nlohmann::json DeliveryJson(const crease::SimDelivery& d);

}  // namespace apps
