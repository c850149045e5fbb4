/*
 * Shows the offer and runs its emptying bar as a tween tied to this object's owner key. Show
 * starts the tween afresh, and Hide and the destructor stop it. Pressing a button only calls back;
 * the popup stays up until Hide is called.
 */
#include "game/presentation/second_chance_popup.h"

#include "game/presentation/screen_kit.h"

namespace crease {

SecondChancePopup::SecondChancePopup(engine::ui::UiRoot& ui, engine::Tweener& tweener)
    : ui_(ui), tweener_(tweener) {
  panel_ = &AddPopup(ui_.root(), kPanel, {Anchor::Center, 0, 0, 640, 320});
  panel_->Add<Label>("Heading").SetText("SECOND CHANCE");
  AddLabel(*panel_, "Text", {Anchor::Top, 0, 60, 600, 80});
  bar_ = &panel_->Add<Image>("Fill");
  bar_->SetPicture("fillbar");
  bar_->SetLayout({Anchor::Center, 0, 20, 500, 24});
  AddButton(*panel_, "Watch", "WATCH VIDEO", {Anchor::BottomLeft, 40, -20, 240, 60}, [this] {
    if (onAccept) onAccept();
  });
  AddButton(*panel_, "Close", "NO THANKS", {Anchor::BottomRight, -40, -20, 240, 60}, [this] {
    if (onDecline) onDecline();
  });
  panel_->SetVisible(false);
}

SecondChancePopup::~SecondChancePopup() {
  // The tween's functions reach bar_ through this object, so it must be stopped before the panel,
  // and the bar with it, is removed.
  tweener_.StopTarget(engine::OwnerKey(this));
  ui_.root().Remove(kPanel);
}

std::string SecondChancePopup::OfferText(const std::string& kind) {
  if (kind == "3wides") return "Watch a video to take back that wide?";
  if (kind == "aifirstsix") return "Watch a video to have that six bowled again?";
  if (kind == "lastball") return "Watch a video to play the last ball again?";
  if (kind == "firstwicket" || kind == "lastwicket" || kind == "duckout")
    return "Watch a video to save your wicket?";
  // Any kind not listed above gets this general text, so an unknown kind still produces a usable
  // offer.
  return "Watch a video to play that ball again?";
}

void SecondChancePopup::Show(const std::string& kind, float seconds) {
  // Stops a fade left from an earlier offer, which would otherwise go on pulling the refilled bar
  // down alongside the new one.
  tweener_.StopTarget(engine::OwnerKey(this));
  panel_->Get<Label>("Text").SetText(OfferText(kind));
  bar_->SetFill(1.0f);
  panel_->SetVisible(true);
  // The bar runs on the real clock: the game is slowed while the offer shows. The match
  // model keeps its own countdown and ends the offer; the bar only shows the time left.
  engine::TweenTarget<float> target{engine::OwnerKey(this), [this] { return bar_->fill(); },
                                    [this](const float& v) { bar_->SetFill(v); }};
  engine::TweenOptions options;
  options.time = engine::TimeBase::Real;
  // A zero or negative time is passed on as 0, so the tweener never gets a negative duration.
  tweener_.Fade(std::move(target), 0.0f, seconds > 0 ? seconds : 0.0, options);
}

void SecondChancePopup::Hide() {
  tweener_.StopTarget(engine::OwnerKey(this));
  panel_->SetVisible(false);
}

bool SecondChancePopup::shown() const { return panel_->IsShown(); }

float SecondChancePopup::fill() const { return bar_->fill(); }

}  // namespace crease
