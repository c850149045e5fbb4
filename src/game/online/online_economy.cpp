/*
 * Fills the economy's table of server calls with lambdas that look the connection up on each call,
 * so the table stays valid when a connection comes or goes later.
 */
#include "game/online/online_economy.h"

#include "game/online/server_connection.h"

namespace crease {

EconomyServer OnlineEconomyServer() {
  EconomyServer server;
  server.SyncPoints = [] { SyncPointsWithServer(); };
  server.UploadUpgrades = [] {
    if (auto* s = Server_Connection::instance) s->Set_StoreUpgrades();
  };
  server.SevenDayBonus = [](int remaining) {
    if (auto* s = Server_Connection::instance) s->SendSevenDayBonus(remaining);
  };
  server.FullSync = [] {
    // Tested here because Get_User_Sync sends whatever id it finds.
    if (auto* s = Server_Connection::instance; s && s->Uid() > 0) s->Get_User_Sync();
  };
  return server;
}

void SyncPointsWithServer() {
  if (auto* s = Server_Connection::instance) s->SyncPoints();
}

}  // namespace crease
