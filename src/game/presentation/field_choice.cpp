/*
 * Lets the player step through the field sets and shows the chosen one's label. The choice lives
 * in CONTROLLER::fielderChangeIndex, not in the panel, so Show and Step change it there and
 * Refresh writes the label from it.
 */
#include "game/presentation/field_choice.h"

#include "game/core/controller.h"
#include "game/ground/fielding/field_placement.h"
#include "game/presentation/screen_kit.h"

namespace crease {

using C = CONTROLLER;

FieldChoicePanel::FieldChoicePanel(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::BottomRight, -20, -20, 380, 150});
  AddLabel(*panel_, "Heading", {Anchor::Top, 0, 8, 340, 30}, "FIELD");
  AddLabel(*panel_, "Field", {Anchor::Top, 0, 44, 200, 40});
  AddButton(*panel_, "Previous", "<", {Anchor::TopLeft, 16, 40, 56, 48}, [this] { Step(false); });
  AddButton(*panel_, "Next", ">", {Anchor::TopRight, -16, 40, 56, 48}, [this] { Step(true); });
  AddLabel(*panel_, "Notice", {Anchor::Bottom, 0, -10, 360, 40}, kLockedNotice);
  panel_->SetVisible(false);
}

FieldChoicePanel::~FieldChoicePanel() { ui_.root().Remove(kPanel); }

// The corrected index is written back to CONTROLLER, so it holds for the match and not just for
// the label. A notice left from an earlier refused step is cleared.
void FieldChoicePanel::Show() {
  // A set the restriction does not allow is brought back to the close fields.
  if (C::fielderChangeIndex < 1) C::fielderChangeIndex = 1;
  if (C::PowerPlay && C::fielderChangeIndex > kLastCloseField) C::fielderChangeIndex = kLastCloseField;
  panel_->Get("Notice").SetVisible(false);
  Refresh();
  panel_->SetVisible(true);
}

void FieldChoicePanel::Hide() { panel_->SetVisible(false); }

bool FieldChoicePanel::shown() const { return panel_->IsShown(); }

// The free-hit lock is tested before the index changes, so a refused step leaves the field alone
// and only raises the notice.
void FieldChoicePanel::Step(bool next) {
  if (FieldLockedForFreeHit(C::isFreeHitBall, C::noBallFacedBatsmanId, C::StrikerIndex)) {
    panel_->Get("Notice").SetVisible(true);
    return;
  }
  C::fielderChangeIndex = StepFieldIndex(C::fielderChangeIndex, next, C::PowerPlay);
  Refresh();
}

void FieldChoicePanel::Refresh() { panel_->Get<Label>("Field").SetText(FieldLabel(C::fielderChangeIndex)); }

}  // namespace crease
