#pragma once
// What `crease score` prints at the end of a match: both innings' batting and bowling cards,
// the fall of wickets, the score lines, the result and the player of the match, as text or as
// one JSON document. Read from the team and player records; the figures and texts come from
// the game's own card and summary rules.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace apps {

// The players' names as the team data gives them, before the match shortens them for the
// screens: [team index][player index]. Missing entries fall back to the match's names.
using SquadNames = std::vector<std::vector<std::string>>;
// The names of every team now in CONTROLLER::TeamList (take them before the match starts).
SquadNames CaptureSquadNames();

// Names in the document are the full names of `fullNames` where given.
nlohmann::json ScoreDocument(const SquadNames& fullNames = {});
// The fall of wickets and the player of the match carry the players' full names.
std::string ScoreText(const SquadNames& fullNames = {});

// The result line ("You won the match by 7 wickets", "Match Tied", ...) and the player of
// the match ("Man of the Match: name (team)"), empty while the match is not over.
std::string ResultLine();
std::string ManOfTheMatch(const SquadNames& fullNames = {});

}  // namespace apps
