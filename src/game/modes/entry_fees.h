#pragma once
// Entry fees in tickets: the fee table by mode and match length, the stored length choice of
// each mode, taking a fee with its refund marker, and giving back fees whose match never
// reached a saved ball.
#include <map>
#include <optional>
#include <string>

#include "game/modes/mode_context.h"

namespace crease {

// PaymentDetails.PaymentAmount: "<mode><overs index>" -> tickets (InitPaymentValues).
const std::map<std::string, int>& PaymentAmount();
std::optional<int> FeeFor(int mode, int oversIndex);
// A number of tickets as the menus show it: "1 TICKET", "5 TICKETS".
std::string TicketsText(int tickets);
// The fee line of the confirmation pages: "ENTRY FEES: 2 TICKETS".
std::string EntryFeeLine(int fee);

// The key of a mode's stored overs choice ("QPOvers", "T20Overs", "ZenithOvers" / "PakOvers"
// by edition, "WCOvers"); empty for a mode without one.
std::string OversKeyOf(int mode, const std::string& tournamentType);
// GenerateAmount: the fee of the current mode at its stored overs choice. A choice that is
// missing or not in the table (a damaged store) gives the mode's cheapest fee, logged.
int GenerateAmount(ModeContext& context);

// Refund marker of a mode: "<mode>Refund".
std::string RefundKey(int mode);
// Takes a fee before a match: the refund marker and the tickets taken are stored as one
// group, so a process killed at any moment keeps both or neither. The start-up load gives
// back what a marker holds (LoadPlayerPrefs::CheckForRefund); the first saved ball of the
// match deletes it.
void TakeEntryFee(ModeContext& context, int mode, int fee);
// The squad page's charge in the challenges (modes 4 and 5): one ticket with its marker.
void TakeChallengeFee(ModeContext& context, int mode);
// Tickets an autoplay of an innings costs: half the fee, rounded toward zero, at least 1.
int AutoplayFee(int fee);

// GameOverDisplay.ReplayMatch's payment: false (nothing taken) with too few tickets; else the
// fee is taken with "QPPaid" = 1 and the refund marker "0Refund" = fee.
bool PayQuickPlayReplay(ModeContext& context);

}  // namespace crease
