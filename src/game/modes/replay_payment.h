#pragma once
// The result screen's replay of a quick match: its entry fee is taken again, or the ground's
// insufficient-tickets notice is shown.
#include "engine/ui/ui_root.h"
#include "game/modes/mode_context.h"

namespace crease {

// GameOverDisplay.ReplayMatch's payment: true when the fee was taken (with its refund
// marker and "QPPaid"); false, with the notice on the page "insuffPopupGround", when the
// balance does not cover it.
bool ReplayMatch(engine::ui::UiRoot& ui, ModeContext& context);

}  // namespace crease
