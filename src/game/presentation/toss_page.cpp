/*
 * Runs the toss as a small state machine: Calling, Tossing, then Won or Lost, and finally Loading.
 * Button presses and two chained timers drive it, and a rewarded video can lead from Lost back to
 * Calling. The decision goes into CONTROLLER::meFirstBatting before StartMatch, which adds the
 * overs choice and hands over to the host for the set-up and the scene. The widgets are built once
 * and hidden; Show resets them for each visit.
 */
#include "game/presentation/toss_page.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/toss_rules.h"

namespace crease {

TossPage::TossPage(engine::ui::UiRoot& ui, engine::Scheduler& scheduler, engine::Random& random,
                   engine::KeyValueStore& encryptedStore, engine::AdService* ads, TossHost host)
    : ui_(ui), scheduler_(scheduler), rng_(random), store_(encryptedStore), ads_(ads),
      host_(std::move(host)) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Center, 0, 0, 900, 560});
  AddLabel(*panel_, "Title", {Anchor::Top, 0, 20, 500, 50});
  AddLabel(*panel_, "Text", {Anchor::Top, 0, 90, 800, 60});
  AddLabel(*panel_, "Outcome", {Anchor::Center, 0, -40, 300, 40});
  panel_->Add<Image>("Coin").SetPicture("coin");
  AddButton(*panel_, "First", "HEADS", {Anchor::Bottom, -120, -30, 200, 60},
            [this] { FirstButton(); });
  AddButton(*panel_, "Second", "TAILS", {Anchor::Bottom, 120, -30, 200, 60},
            [this] { SecondButton(); });
  AddButton(*panel_, "Continue", "CONTINUE", {Anchor::Bottom, 0, -30, 200, 60},
            [this] { StartMatch(); });
  AddButton(*panel_, "TossAgain", "TOSS AGAIN", {Anchor::BottomRight, -20, -30, 200, 60},
            [this] { OpenTossAgainPopup(); });
  AddButton(*panel_, "Back", "BACK", {Anchor::BottomLeft, 20, -30, 200, 60}, [this] {
    Hide();
    host_.backToTeamSelection();
  });

  Panel& popup = AddPopup(*panel_, "Popup", {Anchor::Center, 0, 0, 600, 300});
  popup.Add<Label>("Heading").SetText("REDO TOSS");
  popup.Add<Label>("Text").SetText("Watch a video to redo the toss?");
  AddButton(popup, "Yes", "YES", {Anchor::BottomLeft, 40, -20, 200, 60},
            [this] { AnswerPopup(true); });
  AddButton(popup, "No", "NO", {Anchor::BottomRight, -40, -20, 200, 60},
            [this] { AnswerPopup(false); });

  // This panel hangs on the interface's root and not on the toss panel, so it is shown
  // independently and the destructor has to remove it separately.
  Panel& loading = ui_.Add<Panel>("TossLoading");
  loading.Add<Image>("Progress").SetPicture("progress");
  loading.SetVisible(false);
  panel_->SetVisible(false);
}

TossPage::~TossPage() {
  // The timers' callbacks hold `this`, so they are cancelled before anything they touch goes away.
  scheduler_.CancelOwner(this);
  ui_.root().Remove("TossLoading");
  ui_.root().Remove(kPanel);
}

// Makes the buttons visible again as well, because a lost toss hides them and TossAgain needs them
// back.
void TossPage::SetCallButtons(const char* first, const char* second, bool usable) {
  for (auto [name, text] : {std::pair{"First", first}, std::pair{"Second", second}}) {
    Button& b = panel_->Get<Button>(name);
    b.SetText(text);
    b.SetVisible(true);
    b.SetInteractable(usable);
  }
}

void TossPage::Show() {
  CONTROLLER::pageName = "toss";
  CONTROLLER::CurrentMenu = "toss";
  CONTROLLER::menuTitle = "TOSS";
  state_ = State::Calling;
  // An empty call is what makes the two buttons call the coin, so a value left from an earlier
  // visit would block the new toss.
  userSelectedTo.clear();
  coinStatus.clear();
  panel_->Get<Label>("Title").SetText("TOSS");
  panel_->Get<Label>("Text").SetText("");
  panel_->Get<Label>("Outcome").SetText("");
  panel_->Get("Coin").SetVisible(false);
  panel_->Get("Continue").SetVisible(false);
  panel_->Get("TossAgain").SetVisible(false);
  panel_->Get("Popup").SetVisible(false);
  panel_->Get("Back").SetVisible(true);
  SetCallButtons("HEADS", "TAILS", true);
  panel_->SetVisible(true);
}

void TossPage::Hide() {
  // Stops an outcome still on its way, which would otherwise move a hidden page on to Won or Lost.
  scheduler_.CancelOwner(this);
  panel_->SetVisible(false);
}

// The same two buttons call the coin first and, after a won toss, choose bat or bowl.
void TossPage::FirstButton() {
  // Call fills userSelectedTo at once, so a press while the coin is in the air fails both tests
  // and does nothing.
  if (userSelectedTo.empty()) Call("heads");
  else if (state_ == State::Won) Choose(1);
}

void TossPage::SecondButton() {
  // The word has to be "tail", exactly as TossOutcome returns it, since ShowResult compares the
  // two strings.
  if (userSelectedTo.empty()) Call("tail");
  else if (state_ == State::Won) Choose(0);
}

void TossPage::Call(const std::string& side) {
  userSelectedTo = side;
  state_ = State::Tossing;
  panel_->Get("Back").SetVisible(false);
  panel_->Get("Coin").SetVisible(true);
  coinAngle = 0;
  SetCallButtons("HEADS", "TAILS", false);
  // The outcome is settled here, at the call; the timers only delay showing it. The label changes
  // after 0.2 seconds and the result follows 2 seconds later.
  random = rng_.RangeInclusive(0, 99);
  coinStatus = TossOutcome(random);
  scheduler_.After(kOutcomeDelay, [this] {
    panel_->Get<Label>("Outcome").SetText(coinStatus == "heads" ? "HEADS" : "TAILS");
    coinAngle = coinStatus == "heads" ? 180.0f : 0.0f;
    // Scheduled under the same owner as the outer timer, so Hide and the destructor cancel
    // whichever of the two is pending.
    scheduler_.After(kCoinJump, [this] { ShowResult(); }, this);
  }, this);
}

void TossPage::ShowResult() {
  if (userSelectedTo == coinStatus) {
    state_ = State::Won;
    panel_->Get<Label>("Title").SetText("TOSS WON!");
    panel_->Get<Label>("Text").SetText("You have won the toss, choose to. . .");
    SetCallButtons("BAT", "BOWL", true);
    return;
  }
  state_ = State::Lost;
  panel_->Get<Label>("Title").SetText("TOSS LOST");
  // The field is used again for the computer's draw, so the coin's draw is gone from here on. Of
  // the four values, 0 and 1 let the opponent bat first.
  random = rng_.RangeInclusive(0, 3);
  CONTROLLER::meFirstBatting = ComputerTossDecision(random);
  const TeamInfo* opp = TeamAt(CONTROLLER::opponentTeamIndex);
  const std::string oppName = opp ? opp->teamName : "";
  panel_->Get<Label>("Text").SetText(LostTossText(oppName, CONTROLLER::meFirstBatting));
  panel_->Get("First").SetVisible(false);
  panel_->Get("Second").SetVisible(false);
  panel_->Get("Continue").SetVisible(true);
  // The offer appears only when there is an ad service with a video ready at this moment; without
  // it Continue is the one way on.
  panel_->Get("TossAgain").SetVisible(ads_ && ads_->IsReady(engine::AdFormat::Rewarded,
                                                            kVideoPlacement));
}

// A won toss starts the match straight from the choice, while a lost one waits for Continue.
void TossPage::Choose(int meFirstBatting) {
  CONTROLLER::meFirstBatting = meFirstBatting;
  StartMatch();
}

// Takes both buttons away so that the popup must be answered first. Only Continue comes back after
// a refusal, so each lost toss makes the offer once.
void TossPage::OpenTossAgainPopup() {
  panel_->Get("Continue").SetVisible(false);
  panel_->Get("TossAgain").SetVisible(false);
  panel_->Get("Popup").SetVisible(true);
}

void TossPage::AnswerPopup(bool yes) {
  panel_->Get("Popup").SetVisible(false);
  // The connection and the switch are asked at the answer, not when the offer was made. A yes that
  // cannot be honoured ends like a no, with the computer's decision kept.
  const bool canPlay = yes && ads_ && host_.isOnline() && host_.tossAgainSwitchOn();
  if (!canPlay) {
    panel_->Get("Continue").SetVisible(true);
    return;
  }
  ads_->Show(engine::AdFormat::Rewarded, kVideoPlacement, [this](const engine::AdOutcome& out) {
    if (state_ != State::Lost) return;  // the page moved on meanwhile
    if (out.Rewarded()) {
      TossAgain();
    } else {
      // No reward: the computer's decision stands and the player continues with it.
      panel_->Get("Continue").SetVisible(true);
    }
  });
}

// Leaves the Lost state, so another result from the same video would be ignored. Unlike Show it
// does not bring Back into view, which Call had hidden.
void TossPage::TossAgain() {
  state_ = State::Calling;
  userSelectedTo.clear();
  coinStatus.clear();
  panel_->Get("Coin").SetVisible(false);
  panel_->Get("Continue").SetVisible(false);
  panel_->Get("TossAgain").SetVisible(false);
  panel_->Get<Label>("Title").SetText("TOSS");
  panel_->Get<Label>("Text").SetText("");
  panel_->Get<Label>("Outcome").SetText("");
  SetCallButtons("HEADS", "TAILS", true);
}

// The overs choice is set before perMatchInit and loadScene run, so both find it in place. With
// nothing stored under the key the current choice stays without a warning; a stored 7 stays unused
// with one.
void TossPage::StartMatch() {
  if (auto key = TossOversKey(CONTROLLER::PlayModeSelected, CONTROLLER::tournamentType)) {
    oversText = *key;
    const std::optional<int64_t> stored = store_.GetInt(oversText);
    // Only the six match lengths of the set-up can be chosen; anything else is not used.
    if (stored && *stored >= 0 && *stored <= 5) {
      CONTROLLER::oversSelectedIndex = static_cast<int>(*stored);
    } else if (stored) {
      engine::log::Warn("toss: stored overs choice " + std::to_string(*stored) + " under " +
                        oversText + " is out of range; keeping the current one");
    }
  } else {
    // A mode that does not reach the toss keeps the overs choice the menus made.
    oversText.clear();
    engine::log::Warn("toss: no overs choice for mode " +
                      std::to_string(CONTROLLER::PlayModeSelected) + "; keeping the current one");
  }
  // A video result that arrives from now on no longer finds Lost and is dropped.
  state_ = State::Loading;
  panel_->Get("Coin").SetVisible(false);
  coinAngle = 0;
  CONTROLLER::SceneIsLoading = true;
  host_.perMatchInit();
  ui_.Get("TossLoading").SetVisible(true);
  ui_.Get<Image>("TossLoading/Progress").SetFill(0);
  host_.loadScene("Ground");
}

}  // namespace crease
