#pragma once
// The smaller ways the main menu hands out tickets: the new player's gift, the full sixes
// meter, and the rewarded videos of the room entry and of the store.
namespace crease {

inline constexpr int kSixesMeterFull = 30;

// The new account's gift: 5000 coins (earned) and 5 tickets (not counted as earned); the
// gift is marked as claimed ("newUser" = 1).
void GiveNewUserGift();
// ClaimTickets: with a full meter, 3 tickets and the meter empties. False when not full.
bool ClaimSixesTickets();
// A completed room-entry video ("EntryFee"): one ticket, counted as earned.
void GiveEntryFeeVideoTicket();
// A completed free-ticket video of the store or the room page: two tickets, earned.
void GiveFreeTicketsVideoReward();

}  // namespace crease
