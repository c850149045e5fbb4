#pragma once
// What `crease score` prints at the end of a match: both innings' batting and bowling cards,
// the fall of wickets, the result, the score lines and the player of the match, as text or as
// one JSON document. Read from the team and player records only.
#include <string>

#include <nlohmann/json.hpp>

namespace apps {

nlohmann::json ScoreDocument();
std::string ScoreText();

// The result line ("You won the match by 7 wickets", "Match Tied", ...) and the player of
// the match ("Man of the Match: name (team)"), empty while the match is not over.
std::string ResultLine();
std::string ManOfTheMatch();

}  // namespace apps
