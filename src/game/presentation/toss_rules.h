#pragma once
// The toss: the coin from a draw of 0..99, the computer's choice after it wins, and which
// stored overs choice the match that follows is played with.
#include <optional>
#include <string>

namespace crease {

// "tail" for a draw above 50, "heads" otherwise (heads 51 in 100).
std::string TossOutcome(int draw);
// The computer won the toss: a draw of 0..3 below 2 means it bats first. The value returned
// is meFirstBatting: 1 when the player's side bats first.
int ComputerTossDecision(int draw);
// The sentence after a lost toss: the opponent's name and what it chose, in capitals.
std::string LostTossText(const std::string& opponentName, int meFirstBatting);
// The preference key of the mode's overs choice: "QPOvers", "T20Overs", "ZenithOvers",
// "PakOvers" or "WCOvers"; none for a mode that does not reach the toss.
std::optional<std::string> TossOversKey(int playModeSelected, const std::string& tournamentType);

}  // namespace crease
