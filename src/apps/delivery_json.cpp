/*
 * Turns one simulated delivery into a flat JSON object for the match document.
 */
#include "apps/delivery_json.h"

namespace apps {

nlohmann::json DeliveryJson(const crease::SimDelivery& d) {
  nlohmann::json j = {{"over", d.over},       {"ball", d.ball},       {"bowler", d.bowler},
                      {"batsman", d.batsman}, {"runs", d.runs},       {"wides", d.wides},
                      {"noballs", d.noballs}, {"byes", d.byes},       {"legbyes", d.legbyes},
                      {"boundary", d.boundary}};
  j["wicket"] = d.wicket.empty() ? nlohmann::json(nullptr) : nlohmann::json(d.wicket);
  // Optional keys are left out, not set to null or false, so a reader has to test for them first.
  if (!d.wicket.empty()) {
    if (!d.fielder.empty()) j["fielder"] = d.fielder;
    j["playerOut"] = d.playerOut;
  }
  if (d.freeHit) j["freeHit"] = true;
  return j;
}

}  // namespace apps
