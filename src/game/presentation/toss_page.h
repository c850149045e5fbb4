#pragma once
// The toss page between team selection and the ground: the player calls, the coin falls, the
// winner chooses to bat or bowl, and the match is started with the mode's overs choice.
// After a lost toss a rewarded video may buy a second toss.
#include <functional>
#include <string>

#include "engine/random.h"
#include "engine/services/ads.h"
#include "engine/store/key_value_store.h"
#include "engine/time/scheduler.h"
#include "engine/ui/ui_root.h"

namespace crease {

// What the page needs from the rest of the game.
struct TossHost {
  std::function<bool()> isOnline = [] { return true; };
  // The advertising service's remote switch for the toss-again offer.
  std::function<bool()> tossAgainSwitchOn = [] { return true; };
  // The progress loader's per-match set-up, run before the ground is loaded.
  std::function<void()> perMatchInit = [] {};
  std::function<void(const std::string& scene)> loadScene = [](const std::string&) {};
  std::function<void()> backToTeamSelection = [] {};
};

class TossPage {
 public:
  static constexpr const char* kPanel = "Toss";
  static constexpr const char* kVideoPlacement = "TossAgain";
  static constexpr double kOutcomeDelay = 0.2;  // from the call to the outcome label
  static constexpr double kCoinJump = 2.0;      // the coin's jump

  enum class State { Calling, Tossing, Won, Lost, Loading };

  // `encryptedStore` holds the modes' overs choices; `ads` may be null (no videos).
  TossPage(engine::ui::UiRoot& ui, engine::Scheduler& scheduler, engine::Random& random,
           engine::KeyValueStore& encryptedStore, engine::AdService* ads, TossHost host = {});
  ~TossPage();

  void Show();
  void Hide();
  // The reward of the toss-again video: back to the call.
  void TossAgain();

  State state() const { return state_; }
  std::string userSelectedTo;
  std::string coinStatus;
  int random = 0;
  std::string oversText;
  float coinAngle = 0;  // the coin's face: 180 about its forward axis for heads, 0 for tails

 private:
  void FirstButton();
  void SecondButton();
  void Call(const std::string& side);
  void ShowResult();
  void Choose(int meFirstBatting);
  void OpenTossAgainPopup();
  void AnswerPopup(bool yes);
  void StartMatch();
  void SetCallButtons(const char* first, const char* second, bool usable);

  engine::ui::UiRoot& ui_;
  engine::Scheduler& scheduler_;
  engine::Random& rng_;
  engine::KeyValueStore& store_;
  engine::AdService* ads_;
  TossHost host_;
  engine::ui::Panel* panel_ = nullptr;
  State state_ = State::Calling;
};

}  // namespace crease
