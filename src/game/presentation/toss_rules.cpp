/*
 * Maps random draws made by the caller to toss results, so the same draw gives the same answer,
 * and supplies the texts and the key the toss page uses.
 */
#include "game/presentation/toss_rules.h"

#include "game/modes/entry_fees.h"
#include "game/presentation/text_utils.h"

namespace crease {

std::string TossOutcome(int draw) { return draw > 50 ? "tail" : "heads"; }

int ComputerTossDecision(int draw) { return draw < 2 ? 0 : 1; }

std::string LostTossText(const std::string& opponentName, int meFirstBatting) {
  const char* sentence = meFirstBatting == 0 ? " have won the toss, and elected to bat first."
                                             : " have won the toss, and elected to bowl first.";
  // Only the sentence is capitalised; the name keeps its own spelling.
  return opponentName + UpperCase(sentence);
}

std::optional<std::string> TossOversKey(int playModeSelected, const std::string& tournamentType) {
  std::string key = OversKeyOf(playModeSelected, tournamentType);
  // An empty key becomes nullopt, which StartMatch takes as no overs choice.
  if (key.empty()) return std::nullopt;
  return key;
}

}  // namespace crease
