#pragma once
// The text forms of the team data: the mode team files (teams and fixtures), the squad files
// and the stored squad copy (teams with their players), and the player-name file. Pure
// functions over texts; XMLReader decides which text is read when.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records.h"

namespace crease {

// One team read from a squad text. The keeper and captain are set only when a player of the
// team carries the mark, so a reader that fills an existing team can keep its old indices.
struct SquadTeam {
  TeamInfo team;  // teamName, abbrevation, rank and PlayerList
  std::optional<int> keeperIndex, captainIndex;
};

// Either the teams of a text or the reason it could not be read (nothing is half-read).
template <typename T>
struct TeamDataResult {
  std::vector<T> teams;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// cricket > schedule > League > team (name, abbrevation, ranking) > PlayerDetails > player.
// Each team needs a PlayerDetails element with at least one player; a bowlingOrder that is
// not a number is an error. Players get their starting confidence by squad position.
TeamDataResult<SquadTeam> ReadSquadText(std::string_view text);

// cricket > team (name, abbr, ranking, id, group) > match (text: a team number). Names are
// title-cased. A non-numeric id or match text is an error; missing attributes keep defaults.
TeamDataResult<TeamInfo> ReadModeTeamText(std::string_view text);

// PlayerNames > pitchline > team > player: every name attribute, in order.
std::vector<std::string> ReadPlayerNameText(std::string_view text);

// The stored squad copy of a team list: one line, closing its three outer elements in the
// order cricket, schedule, League. Quote characters inside values cannot be represented in
// this form (both end a value), so they are written as a typographic apostrophe.
std::string WriteSquadCopy(const std::vector<TeamInfo>& teams);

// Starting confidence by squad position: 0-3 → 5/3/0.2, 4-7 → 4/2/0.5, 8-10 → 3/1/0.8,
// from the twelfth player on 0/0/0 (level, rise step, fall step).
void SetInitialConfidence(std::vector<PlayerInfo>& players);

}  // namespace crease
