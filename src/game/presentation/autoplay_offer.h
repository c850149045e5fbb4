#pragma once
// The pause screen's offer to simulate the rest of the innings: for a rewarded video when one
// is ready, otherwise for half the match's entry fee in tickets (at least one). Accepting
// hides the pause screen and hands the innings to AutoPlay.
#include <functional>
#include <string>

#include "engine/services/ads.h"
#include "engine/ui/ui_root.h"
#include "game/match/simulated_overs.h"
#include "game/presentation/pause_screen.h"

namespace crease {

class AutoplayOffer {
 public:
  static constexpr const char* kPanel = "AutoplayOffer";
  static constexpr const char* kNotice = "AutoplayNotice";
  static constexpr const char* kPlacement = "AutoPlay";

  // entryFee gives the entry fee of the current mode at its chosen overs.
  AutoplayOffer(engine::ui::UiRoot& ui, engine::AdService* ads, AutoPlay& autoplay, PauseScreen& pause,
                std::function<int()> entryFee);
  ~AutoplayOffer();

  // The pause screen's skip action. Nothing opens when the innings cannot be simulated now.
  void Open();
  void Close();
  bool shown() const;
  std::string text() const;

  // Tickets an autoplay costs: half the entry fee, rounded toward zero, and at least 1.
  static int Price(int entryFee);

 private:
  enum class Kind { Video, Tickets, TooFewTickets };
  void Yes();
  void Start();

  engine::ui::UiRoot& ui_;
  engine::AdService* ads_;
  AutoPlay& autoplay_;
  PauseScreen& pause_;
  std::function<int()> entryFee_;
  engine::ui::Panel* panel_ = nullptr;
  engine::ui::Panel* notice_ = nullptr;
  Kind kind_ = Kind::Tickets;
  int price_ = 1;
};

}  // namespace crease
