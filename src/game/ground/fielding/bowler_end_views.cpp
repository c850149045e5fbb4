/*
 * Passes the fielder's no-ball signals and the pending-decision view on to the broadcast's umpires
 * and cameras.
 */
#include "game/ground/fielding/bowler_end_views.h"

#include "game/ground/broadcast/broadcast.h"

namespace crease {

void BowlerEndViews::PlayMainUmpire(const std::string& clip, bool) {
  // Other clips stop here, before the view changes; the cross-fade flag has no effect.
  if (clip != "NoBallFreeHit_New" && clip != "OutNoBallFreeHit_New") return;
  broadcast_.showMainUmpireForNoBallAction();
  broadcast_.umpires().PlayMain(clip);
}

void BowlerEndViews::ShowThirdUmpireDecisionView() {
  BroadcastCameras& c = broadcast_.cameras();
  c.umpireCamera.object().SetParent(nullptr, true);
  c.umpireCamera.SetOn(false);
  c.introCamera.SetOn(true);
  c.introCamera.SetPosition({-76, 17, -3.8f});
  c.introCamera.SetRotation({0, -90, 0});
}

}  // namespace crease
