/*
 * Turns a downloaded JSON text into start-up switches: Fetch checks the url and the connection and
 * hands the text to Apply, which sets the statics here and the switches in CONTROLLER, while a
 * failed step leaves them as they were.
 */
#include "game/online/update_settings.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/online/server_answers.h"
#include "game/persistence/progress_stores.h"

namespace crease {

// A successful call assigns all the targets, so a key missing from a later text goes back to its
// fallback and does not keep the earlier value.
bool UpdateSettings::Apply(const std::string& text) {
  using C = CONTROLLER;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  auto read = [&](const char* key, int fallback) { return AnswerInt(doc, key).value_or(fallback); };
  Buildno = read("Buildno", 0);
  AppUpdate = read("AppUpdate", 0);
  AppForceUpdate = read("AppForceUpdate", 0);
  MultiplayerUpdate = read("MultiplayerUpdate", 0);
  MultiplayerMaintain = read("MultiplayerMaintain", 0);
  C::canShowbannerMainmenu = read("BannerMenu", 1);
  C::canShowbannerGround = read("BannerGround", 1);
  C::interstitialshowDuration = read("Interstitialshow", 12);
  C::isGreedyGameEnabled = read("Greedy", 1);
  WriteInt(ProgressStores::Plain(), "isGreedyGameEnabled", C::isGreedyGameEnabled);
  C::zaprEnabled = read("Zapr", 1);
  C::greedyRefreshRate = read("GreedyAdsRefresh", 60);
  C::greedyFloatAdEnabled = read("GreedyFloatAd", 1);
  return true;
}

void UpdateSettings::Fetch(engine::HttpClient& http, Network_Connection& network,
                           const std::string& url) {
  if (url.find("://") == std::string::npos) return;
  // The url is captured by copy, so the callback can run after Fetch has returned; http is
  // captured by reference and must still exist then.
  network.CheckInternetConnection([&http, url](bool online) {
    if (!online) return;
    http.Get(url, [](const engine::HttpResult& r) {
      if (!r.transport_ok || r.status != 200 || r.body.empty()) return;
      if (!Apply(r.body)) engine::log::Warn("settings file is not a JSON object; kept the defaults");
    });
  });
}

}  // namespace crease
