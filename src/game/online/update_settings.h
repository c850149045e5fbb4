#pragma once
// The remote settings file, fetched at start-up: each key read as an integer into its target,
// the defaults kept for keys that are absent or not numbers.
#include <string>

#include "engine/net/http_client.h"
#include "game/online/network_connection.h"

namespace crease {

class UpdateSettings {
 public:
  static inline int Buildno = 0, AppUpdate = 0, AppForceUpdate = 0, MultiplayerUpdate = 0,
                    MultiplayerMaintain = 0;
  // Applies a settings text; false (nothing changed) when it is not a JSON object.
  static bool Apply(const std::string& text);
  // Checks the internet, then fetches `url` when it holds "://".
  static void Fetch(engine::HttpClient& http, Network_Connection& network, const std::string& url);
};

}  // namespace crease
