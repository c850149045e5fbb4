#pragma once
// The second-chance offer: a popup with a fill bar that empties over the offer's time on the
// real clock. Its buttons only tell the match model what the player chose; the model asks for
// the video and ends the offer.
#include <functional>
#include <string>

#include "engine/time/tweener.h"
#include "engine/ui/ui_root.h"

namespace crease {

class SecondChancePopup {
 public:
  static constexpr const char* kPanel = "SecondChance";
  SecondChancePopup(engine::ui::UiRoot& ui, engine::Tweener& tweener);
  ~SecondChancePopup();

  // kind: "3wides", "aifirstsix", "lastball", "firstwicket", "lastwicket" or "duckout".
  void Show(const std::string& kind, float seconds);
  void Hide();
  bool shown() const;
  float fill() const;

  // The offer's text for its kind.
  static std::string OfferText(const std::string& kind);

  std::function<void()> onAccept;   // the match model's RebowlSelected
  std::function<void()> onDecline;  // the match model's DisableRVPopUp

 private:
  engine::ui::UiRoot& ui_;
  engine::Tweener& tweener_;
  engine::ui::Panel* panel_ = nullptr;
  engine::ui::Image* bar_ = nullptr;
};

}  // namespace crease
