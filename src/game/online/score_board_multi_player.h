#pragma once
// The multiplayer scoreboard on the ground: the room's table as it changes ball by ball
// (rank, name, runs and wickets), the player's position and balls left, the emoticons, the
// notice while an all-out player waits, and the final table with the prize, the arcade XP and
// the rematch.
#include <functional>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/ui/ui_root.h"
#include "game/economy/economy_popup.h"
#include "game/online/multiplayer_events.h"
#include "game/online/server_manager.h"

namespace crease {

inline const std::string kOthersStillBatting = "Other players are still batting. Please wait...";

class ScoreBoardMultiPlayer : public MultiplayerEvents {
 public:
  // "ScoreBoardMultiPlayer" holds "Row0"…"Row4" ("Rank", "Name", "Score", "Emoticon"),
  // "Position", "BallsLeft", "Wait", "Emoticons" ("Emo0"…"Emo4"), "GameOver" ("Title",
  // "Table", "Winnings", "ArcadeXP", "Rematch", "RematchCountdown", "MainMenu") and the
  // popup "Disconnected".
  ScoreBoardMultiPlayer(engine::ui::UiRoot& ui, ServerManager& server);
  ~ScoreBoardMultiPlayer() override;

  // Shows the table with the player's balls faced so far.
  void Refresh(int ballsFaced);
  // "MAIN MENU" from the game-over board or the disconnect popup.
  std::function<void()> onMainMenu;
  // A rematch's room has started: load the ground again.
  std::function<void()> onRematchStart;

  bool gameOverShown() const;
  int arcadeXP() const { return arcadeXP_; }

  void OnGameStart() override;
  void OnGameUpdate(int playerId) override;
  void OnPlayerExitedRoom(int playerId) override;
  void OnGameNextBall() override;
  void OnWaitingForOthers() override;
  void OnGameFinish(int rank, int winnings) override;
  void OnCountdownRematch(int seconds) override;
  void OnEmoticon(int playerId, int index) override;
  void OnConnectionLost() override;

 private:
  void Rematch();
  void MainMenu();

  engine::ui::UiRoot& ui_;
  ServerManager& server_;
  engine::ui::Panel& panel_;
  engine::ui::Panel& gameOver_;
  EconomyPopup disconnected_;
  int ballsFaced_ = 0;
  int arcadeXP_ = 0;
  bool rematchAsked_ = false;
};

}  // namespace crease
