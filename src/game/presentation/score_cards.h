#pragma once
// The batting and bowling cards shown between overs and at the innings break. Each shows the
// records of one side and can be switched to the other side's card of the match; the bowling
// card of the fielding side is also where the player picks the bowler of the next over.
#include <functional>
#include <vector>

#include "engine/ui/ui_root.h"

namespace crease {

// The bowler choice as the bowling card uses it (the rules live with the match model).
class BowlerPicker {
 public:
  virtual ~BowlerPicker() = default;
  // The fielding side's bowlers (indices in its PlayerList) in card order.
  virtual std::vector<int> Bowlers() const = 0;
  // Position in Bowlers() of the bowler picked for the next over; -1 when none.
  virtual int Picked() const = 0;
  // The bowler did not bowl the over just finished and has overs left.
  virtual bool CanBowlCurrentOver(int position) const = 0;
  // The pick was forced (the bowler with the most overs left); no other may be tapped.
  virtual bool ForcedPick() const = 0;
  // No bowler could take the next over within the quota and without bowling two in a row.
  virtual bool NoLegalPick() const { return false; }
  // The player's tap; false when it was not accepted.
  virtual bool BowlerSelected(int position) = 0;
};

class BattingScoreCard {
 public:
  static constexpr const char* kPanel = "BattingCard";
  explicit BattingScoreCard(engine::ui::UiRoot& ui);
  ~BattingScoreCard();

  // Shows the card of the side batting now.
  void Show();
  void Hide();
  // Rewrites the rows of the side on show.
  void Refresh();
  // Shows the other side's card of the match.
  void SwitchSide();
  int shownTeam() const { return team_; }

  std::function<void()> onContinue;

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
  int team_ = 0;
};

class BowlingScoreCard {
 public:
  static constexpr const char* kPanel = "BowlingCard";
  BowlingScoreCard(engine::ui::UiRoot& ui, BowlerPicker& picker);
  ~BowlingScoreCard();

  // Shows the card of the side fielding now.
  void Show();
  void Hide();
  void Refresh();
  void SwitchSide();
  int shownTeam() const { return team_; }
  // The player may tap bowlers: his side fields and the card shows it.
  bool PlayerMayChoose() const;

  std::function<void()> onContinue;

 private:
  void Tap(int position);

  engine::ui::UiRoot& ui_;
  BowlerPicker& picker_;
  engine::ui::Panel* panel_ = nullptr;
  int team_ = 0;
};

}  // namespace crease
