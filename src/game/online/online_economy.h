#pragma once
// The economy's and the menus' calls into the game server, bound late to the process's one
// Server_Connection: with none (offline tools, tests without a server) they do nothing.
#include "game/economy/economy_services.h"

namespace crease {

// SyncPoints: the points sync decision; UploadUpgrades: the upgrade text; SevenDayBonus:
// "SDBU"; FullSync: the "SyncPoints" request itself.
EconomyServer OnlineEconomyServer();
// The menu's points sync on reaching the main menu.
void SyncPointsWithServer();

}  // namespace crease
