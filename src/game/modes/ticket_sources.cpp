/*
 * Grants tickets and coins through SavePlayerPrefs, with set amounts for each source.
 */
#include "game/modes/ticket_sources.h"

#include "game/core/controller.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

void GiveNewUserGift() {
  CONTROLLER::newUser = false;
  SavePlayerPrefs::SaveUserCoins(5000, 0, 5000);
  // Raised directly and saved without amounts, unlike the other grants, so the gift is not counted
  // as earned.
  CONTROLLER::tickets += 5;
  SavePlayerPrefs::SaveUserTickets();
  SetSecureInt("newUser", 1);
}

bool ClaimSixesTickets() {
  SavePlayerPrefs::SaveSixCount();
  if (CONTROLLER::sixMeterCount < kSixesMeterFull) return false;
  // The stored count goes to zero, so sixes beyond 30 are not carried over.
  SetSecureInt("ArcadeSixes", 0);
  SavePlayerPrefs::SaveSixCount();
  SavePlayerPrefs::SaveUserTickets(3, 0, 3);
  return true;
}

void GiveEntryFeeVideoTicket() { SavePlayerPrefs::SaveUserTickets(1, 0, 1); }

void GiveFreeTicketsVideoReward() { SavePlayerPrefs::SaveUserTickets(2, 0, 2); }

}  // namespace crease
