#pragma once
// The summary page at the end of a match: the result in words, both score lines, the three
// best batsmen and bowlers of each side and the player of the match.
#include <functional>

#include "engine/ui/ui_root.h"
#include "game/presentation/summary_rules.h"

namespace crease {

class MatchSummary {
 public:
  static constexpr const char* kPanel = "Summary";
  explicit MatchSummary(engine::ui::UiRoot& ui);
  ~MatchSummary();

  // Reads the two sides (myTeamIndex, opponentTeamIndex) and writes the page.
  void Show();
  void Hide();

  int gameWonBy = 1;  // 0 when the player's side won, 1 when it lost or tied
  bool MatchTie = false;
  TopThree MyTopThreeBatsman{-1, -1, -1}, MyTopThreeBowler{-1, -1, -1};
  TopThree OppTopThreeBatsman{-1, -1, -1}, OppTopThreeBowler{-1, -1, -1};
  std::function<void()> onContinue;

 private:
  void WriteSide(const char* side, const TeamInfo& team, const TopThree& bats,
                 const TopThree& bowls);
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
