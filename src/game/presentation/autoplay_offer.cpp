#include "game/presentation/autoplay_offer.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/modes/entry_fees.h"
#include "game/persistence/save_player_prefs.h"
#include "game/presentation/screen_kit.h"

namespace crease {

AutoplayOffer::AutoplayOffer(engine::ui::UiRoot& ui, engine::AdService* ads, AutoPlay& autoplay,
                             PauseScreen& pause, std::function<int()> entryFee)
    : ui_(ui), ads_(ads), autoplay_(autoplay), pause_(pause), entryFee_(std::move(entryFee)) {
  panel_ = &AddPopup(ui_.root(), kPanel, {Anchor::Center, 0, 0, 600, 300});
  panel_->Add<Label>("Text");
  AddButton(*panel_, "Yes", "YES", {Anchor::Bottom, -110, -20, 180, 56}, [this] { Yes(); });
  AddButton(*panel_, "No", "NO", {Anchor::Bottom, 110, -20, 180, 56}, [this] { Close(); });
  AddButton(*panel_, "OK", "OK", {Anchor::Bottom, 0, -20, 180, 56}, [this] { Close(); });
  panel_->SetVisible(false);

  notice_ = &AddPopup(ui_.root(), kNotice, {Anchor::Center, 0, 0, 560, 300});
  notice_->Add<Label>("Title").SetText("INSUFFICIENT TICKETS");
  notice_->Add<Label>("Text").SetText("Insufficient tickets! You can buy tickets from the store");
  AddButton(*notice_, "OK", "OK", {Anchor::Bottom, 0, -20, 180, 56},
            [this] { notice_->SetVisible(false); });
  notice_->SetVisible(false);
}

AutoplayOffer::~AutoplayOffer() {
  ui_.root().Remove(kNotice);
  ui_.root().Remove(kPanel);
}

int AutoplayOffer::Price(int entryFee) { return AutoplayFee(entryFee); }

void AutoplayOffer::Open() {
  std::string why = autoplay_.WhyNot();
  if (!why.empty()) {
    engine::log::Info("no autoplay offer: " + why);
    return;
  }
  std::string text;
  if (ads_ && ads_->IsReady(engine::AdFormat::Rewarded, kPlacement)) {
    kind_ = Kind::Video;
    text = "Watch a video to autoplay this Innings!";
  } else {
    price_ = Price(entryFee_ ? entryFee_() : 1);
    bool enough = CONTROLLER::tickets >= price_;
    kind_ = enough ? Kind::Tickets : Kind::TooFewTickets;
    text = (enough ? "Spend " : "You don't have ") + std::to_string(price_) + " Tickets to autoplay this Innings!";
  }
  panel_->Get<Label>("Text").SetText(text);
  bool choice = kind_ != Kind::TooFewTickets;
  panel_->Get("Yes").SetVisible(choice);
  panel_->Get("No").SetVisible(choice);
  panel_->Get("OK").SetVisible(!choice);
  panel_->SetVisible(true);
}

void AutoplayOffer::Close() { panel_->SetVisible(false); }

bool AutoplayOffer::shown() const { return panel_->IsShown(); }

std::string AutoplayOffer::text() const { return panel_->Get<Label>("Text").text(); }

void AutoplayOffer::Yes() {
  Close();
  if (kind_ == Kind::Video) {
    if (!ads_) return;
    ads_->Show(engine::AdFormat::Rewarded, kPlacement, [this](const engine::AdOutcome& outcome) {
      if (outcome.Rewarded()) Start();
    });
    return;
  }
  if (CONTROLLER::tickets < price_) {
    notice_->SetVisible(true);
    return;
  }
  // Nothing is charged for an innings that can no longer be simulated.
  if (!autoplay_.WhyNot().empty()) return;
  SavePlayerPrefs::SaveUserTickets(-price_, price_, 0);
  Start();
}

void AutoplayOffer::Start() {
  std::string why = autoplay_.WhyNot();
  if (!why.empty()) {
    engine::log::Warn("the autoplay video paid out but the innings cannot be simulated: " + why);
    return;
  }
  pause_.Hide();
  autoplay_.StartFromPause();
}

}  // namespace crease
