// Feeds arbitrary text to every reader of the game server's answers, as a broken proxy or a
// hostile server would send it. Any crash or undefined behaviour is a failure; a totals
// answer that is taken must carry totals its codes really stand for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "game/online/points_code.h"
#include "game/online/server_answers.h"
#include "game/online/update_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::log::SetSink([](engine::log::Level, std::string_view) {}), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* action : {"GuestUID", "GetUID"}) {
    crease::ParseRegistration(text, action);
  }
  if (auto s = crease::ParseSyncPoints(text); s && s->status == "1") {
    // What the answer was taken for must be encodable again under some key.
    bool found = false;
    for (int k = 1; k <= 9 && !found; ++k)
      found = crease::DecryptPointsSystem(crease::EncryptPointsSystem(s->coins, k), k) == s->coins;
    if (!found) std::abort();
  }
  crease::ParseWSync(text);
  for (bool arcade : {false, true})
    if (auto b = crease::ParseLeaderboard(text, arcade))
      for (size_t i = 0; i < b->rows.size(); ++i) crease::LeaderboardRank(*b, i);
  crease::ParseStatus(text, "SDBU");
  crease::ParseUpgradeData(text);
  crease::ParseAchievements(text);
  crease::UpdateSettings::Apply(text);
  // The decoder on its own: whatever it accepts, the encoder writes back the same.
  for (int k = 0; k <= 10; ++k)
    if (auto v = crease::DecryptPointsSystem(text, k))
      if (crease::EncryptPointsSystem(*v, k) != text) std::abort();
  return 0;
}
