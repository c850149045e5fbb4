#pragma once
// What team selection remembers per mode (the last teams and difficulty), the stored keys the
// menus read to route a mode, and the rules of the team arrows. Pure functions: the screens
// decide when they run.
#include <optional>
#include <string>

namespace crease {

// The two sides a set-up names: the player's team and the opponent (team indices).
struct TeamPair {
  int my = 0;
  int opp = 1;
  bool operator==(const TeamPair&) const = default;
};

// Modes whose screen shows an opponent with its own arrows: quick play and the challenges.
bool HasOpponentChoice(int mode);

// "exdiff", "tourdiff", "zenithdiff" / "pakdiff" by edition, "wcdiff"; none in other modes.
std::optional<std::string> DifficultyKey(int mode, const std::string& tournamentType);
// "ETM", "TTM", "zenithindiamti" / "pakmti", "wmti", "somti", "scmti"; none otherwise. The keys
// of modes with an opponent hold a text "my|opponent", the others an integer.
std::optional<std::string> RememberedTeamsKey(int mode, const std::string& tournamentType);
// "T20TeamsSelected", "ZenithTeamsSelected" / "PakTeamsSelected", "WCTeamsSelected".
std::optional<std::string> TeamsSelectedKey(int mode, const std::string& tournamentType);
// "QPPaid", "T20Paid", "ZenithPaid", "WCPaid".
std::optional<std::string> PaidKey(int mode);

// A difficulty is one of "easy", "medium", "hard".
bool IsDifficulty(const std::string& text);

// "my|opponent": each field that is a decimal number replaces its side of `current`; a field
// that is missing or not a number leaves that side as it was. Returns false when any field
// could not be used.
bool ApplyTeamPairText(const std::string& text, TeamPair& current);
std::string TeamPairText(const TeamPair& pair);

// The team arrows over a list of n teams. Each moves its side by one, wraps around the list
// and, where the mode has an opponent (for the player's arrows) or always (for the
// opponent's arrows), steps over the other side's team.
TeamPair MyTeamLeft(int mode, TeamPair pair, int n);
TeamPair MyTeamRight(int mode, TeamPair pair, int n);
TeamPair OppTeamLeft(TeamPair pair, int n);
TeamPair OppTeamRight(TeamPair pair, int n);

// Quick play's remembered teams may name the same team twice: the opponent moves down by one
// (from 0 up to 1).
TeamPair SeparateQuickPlayTeams(TeamPair pair, int n);
// The four opening steps of a challenge: opponent right, opponent left, player left, player
// right; they leave two different teams.
TeamPair SettleChallengeTeams(TeamPair pair, int n);

// Indices that name no team of a list of n (damaged memory, or a list that shrank) become the
// first usable ones: the player's team 0, the opponent the first team that is not the
// player's. Two equal indices inside the list are left to the mode's own rule above.
// Returns whether anything changed.
bool KeepTeamsInList(TeamPair& pair, int n, bool withOpponent);

}  // namespace crease
