#pragma once
// The rules of the squad page and the player editor: which squads may go into a match, what
// each bowling kind stores, which names may be typed, and how a listed name is shortened.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/records.h"

namespace crease {

// The squad page lists this many players of each side; the rest of a squad is not checked.
inline constexpr int kListedPlayers = 11;

// The first failure of the squad checks, in the order they are made; 0 when both sides pass.
// 1/3 two captains, 2/4 none, 5/7 two wicketkeepers, 6/8 none, 9/10 fewer than 5 or more
// than 7 bowlers; the odd-numbered ids below 9 and 9 itself are the player's team.
int SquadFailure(const TeamInfo& mine, const TeamInfo* opponent);
// The message of a failure id (1..10); empty for any other id.
std::string SquadFailureMessage(int id);
// What a passing check sets on a side: CaptainIndex, KeeperIndex, and bowlingOrder 1, 2, 3 ...
// for the listed players who bowl, in squad order.
void ApplySquadOrder(TeamInfo& team);

// The player editor's five bowling-kind toggles: 0 none, then kinds 1 to 4. The value each
// toggle hands the editor is one more than the code it stores.
int BowlingKindToggleValue(int kind);
// The kind toggle that shows a stored code ("0" → 1, "2" → 2, "1" → 3, "3" → 4; else 0).
int BowlingKindOfCode(const std::string& bowlingRank);
// The bowling line of a kind (1..4) and hand ("R" or "L"): BowlingHand, Style, bowlingRank.
// Kind 0 empties all three.
void ApplyBowlingKind(BowlerInfo& line, int kind, const std::string& hand);

// The name rules of the editor, in order: every character a letter, a digit, a hyphen or a
// blank ("Special characters are not allowed."), then not empty or only blanks ("Please
// enter player name."). Returns the message of the first rule broken, or nothing.
std::optional<std::string> PlayerNameProblem(std::string_view name);
// The name as stored: leading blanks removed.
std::string StoredPlayerName(std::string_view name);

// A listed name longer than 12 characters is cut to its first 10.
std::string ListedPlayerName(const std::string& name);

}  // namespace crease
