#pragma once
// A real match in the open ball-by-ball JSON format analysts' tools read, as the deliveries
// the game's own matches are counted by. The super overs are left out; a keeper is known by
// the stumpings he made, so his catches count as caught behind.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/sim/match_tally.h"

namespace crease {

// Nullopt, with the reason in `error`, for a document that is not such a match.
std::optional<TalliedMatch> ReadCricsheetMatch(const nlohmann::json& doc, std::string& error);

}  // namespace crease
