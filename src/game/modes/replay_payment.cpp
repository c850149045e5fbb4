/*
 * Tries to take the replay fee first and, if that fails, shows the shared popup, adding it on
 * first need, and sets the temporary page name before returning false.
 */
#include "game/modes/replay_payment.h"

#include "game/core/controller.h"
#include "game/modes/entry_fees.h"
#include "game/modes/mode_popup.h"

namespace crease {

bool ReplayMatch(engine::ui::UiRoot& ui, ModeContext& context) {
  if (PayQuickPlayReplay(context)) return true;
  if (!ui.FindScreen<ModePopup>()) ui.AddScreen<ModePopup>(ui);
  ui.Screen<ModePopup>().ShowNotice("insuffPopupGround", "INSUFFICIENT TICKETS",
                                    "Insufficient tickets! You can buy tickets from the store");
  CONTROLLER::tempPageName = "screen2";
  return false;
}

}  // namespace crease
