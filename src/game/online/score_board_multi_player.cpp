/*
 * Draws the room's table from the shared Multiplayer::playerScores and turns server events into
 * changes of that view. Score changes and departures redraw through Refresh, which reads the list
 * afresh, so the list has to be up to date before the event is raised. The finish handler lays the
 * final board over the table; from there the player asks for a rematch, whose OnGameStart resets
 * the view, or leaves through MainMenu. The object stays registered as a listener for its whole
 * life, so the server manager must outlive it.
 */
#include "game/online/score_board_multi_player.h"

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/modes/challenge_screens.h"
#include "game/modes/mode_context.h"
#include "game/online/multiplayer_state.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;

ScoreBoardMultiPlayer::ScoreBoardMultiPlayer(UiRoot& ui, ServerManager& server)
    : ui_(ui),
      server_(server),
      panel_(ui.Add<Panel>("ScoreBoardMultiPlayer")),
      gameOver_(AddPopup(panel_, "GameOver", {Anchor::Center, 0, 0, 800, 560})),
      disconnected_(panel_, "Disconnected") {
  panel_.SetVisible(false);
  panel_.SetLayout({Anchor::TopRight, -10, 10, 420, 340});
  // Rows 40 high at a pitch of 44 start at 10, 54, 98, 142 and 186, so the last ends at 226.
  // Refresh and OnEmoticon look them up by name and repeat the limit of five.
  for (int i = 0; i < 5; ++i) {
    auto& row = AddPanel(panel_, "Row" + std::to_string(i), {Anchor::Top, 0, 10.0f + 44 * i, 400, 40});
    AddLabel(row, "Rank", {Anchor::Left, 0, 0, 70, 40});
    AddLabel(row, "Name", {Anchor::Left, 70, 0, 200, 40});
    AddLabel(row, "Score", {Anchor::Left, 270, 0, 80, 40});
    AddLabel(row, "Emoticon", {Anchor::Right, 0, 0, 40, 40}).SetVisible(false);
  }
  AddLabel(panel_, "Position", {Anchor::Bottom, -100, -60, 180, 40});
  AddLabel(panel_, "BallsLeft", {Anchor::Bottom, 100, -60, 200, 40});
  AddLabel(panel_, "Wait", {Anchor::Bottom, 0, -20, 400, 40}, kOthersStillBatting).SetVisible(false);
  auto& emoticons = AddPanel(panel_, "Emoticons", {Anchor::Bottom, 0, 50, 400, 50});
  for (int i = 0; i < 5; ++i) {
    // Caption and index match OnEmoticon: the button "C" sends 2, and a received 2 is shown as
    // "C".
    AddButton(emoticons, "Emo" + std::to_string(i), std::string(1, static_cast<char>('A' + i)),
              {Anchor::Left, 80.0f * i, 0, 70, 50}, [this, i] { server_.SendEmoticon(i); });
  }
  AddLabel(gameOver_, "Title", {Anchor::Top, 0, 20, 700, 50}, "MATCH OVER");
  AddLabel(gameOver_, "Table", {Anchor::Top, 0, 80, 700, 260});
  AddLabel(gameOver_, "Winnings", {Anchor::Bottom, 0, -170, 700, 40});
  AddLabel(gameOver_, "ArcadeXP", {Anchor::Bottom, 0, -130, 700, 40});
  AddLabel(gameOver_, "RematchCountdown", {Anchor::Bottom, 0, -90, 700, 40});
  AddButton(gameOver_, "Rematch", "REMATCH", {Anchor::BottomLeft, 40, -20, 220, 60}, [this] { Rematch(); });
  AddButton(gameOver_, "MainMenu", "MAIN MENU", {Anchor::BottomRight, -40, -20, 220, 60}, [this] { MainMenu(); });
  gameOver_.SetVisible(false);
  // Registered last, so that the widgets the handlers look up by name already exist.
  server_.AddListener(this);
}

ScoreBoardMultiPlayer::~ScoreBoardMultiPlayer() { server_.RemoveListener(this); }

bool ScoreBoardMultiPlayer::gameOverShown() const { return gameOver_.visible(); }

void ScoreBoardMultiPlayer::Refresh(int ballsFaced) {
  ballsFaced_ = ballsFaced;
  panel_.SetVisible(true);
  const auto& scores = Multiplayer::playerScores;
  const int me = server_.identity().PlayerId();
  int players = 0;
  // The comparison adds 0 or 1, so entries with id -1 do not count as players: ids 7, -1 and 9
  // give 2.
  for (const auto& s : scores) players += s.PlayerId != -1;
  for (int i = 0; i < 5; ++i) {
    auto& row = panel_.Get<Panel>("Row" + std::to_string(i));
    const bool used = i < static_cast<int>(scores.size());
    row.SetVisible(used);
    if (!used) continue;
    const auto& s = scores[i];
    row.Get<Label>("Rank").SetText(s.PlayerId == -1 ? "" : RankText(s.Rank));
    row.Get<Label>("Name").SetText(s.Username);
    row.Get<Label>("Score").SetText(s.PlayerId == -1 ? "" : s.Score + "/" + std::to_string(s.Wickets));
    // Written only when the player's own row comes up; otherwise the label keeps its last text.
    if (s.PlayerId == me) panel_.Get<Label>("Position").SetText(RankPositionText(s.Rank, players));
  }
  panel_.Get<Label>("BallsLeft").SetText(BallsLeftText(Multiplayer::overs, ballsFaced));
}

void ScoreBoardMultiPlayer::OnGameStart() {
  gameOver_.SetVisible(false);
  panel_.Get<Label>("Wait").SetVisible(false);
  // Lifts the lock Rematch() set, so the next finish can ask again.
  rematchAsked_ = false;
  // The zero also replaces the ball count of the previous match, which later updates would
  // otherwise go on showing.
  Refresh(0);
  if (Multiplayer::roomType == 2 && onRematchStart) onRematchStart();
}

// These events carry no ball count, so the one from the last Refresh is used again.
void ScoreBoardMultiPlayer::OnGameUpdate(int) { Refresh(ballsFaced_); }
void ScoreBoardMultiPlayer::OnPlayerExitedRoom(int) { Refresh(ballsFaced_); }
void ScoreBoardMultiPlayer::OnGameNextBall() { panel_.Get<Label>("Wait").SetVisible(false); }
void ScoreBoardMultiPlayer::OnWaitingForOthers() { panel_.Get<Label>("Wait").SetVisible(true); }

void ScoreBoardMultiPlayer::OnGameFinish(int rank, int winnings) {
  panel_.Get<Label>("Wait").SetVisible(false);
  Refresh(ballsFaced_);
  std::string table;
  for (const auto& s : Multiplayer::playerScores) {
    if (s.PlayerId == -1) continue;
    table += RankText(s.Rank) + "  " + s.Username + "  " + s.Score + "/" + std::to_string(s.Wickets) + "\n";
  }
  gameOver_.Get<Label>("Table").SetText(table);
  // A rank of 0 or below means there is no placing to announce.
  gameOver_.Get<Label>("Title").SetText(rank > 0 ? "YOU FINISHED " + RankText(rank) : "MATCH OVER");
  gameOver_.Get<Label>("Winnings").SetText(winnings > 0 ? "+" + std::to_string(winnings) + " COINS" : "");
  // Arcade XP of the match, as for the other arcade modes.
  ModeContext context{ProgressStores::Secure(), ProgressStores::Plain()};
  arcadeXP_ = TakeArcadeXP(context, 6);
  if (arcadeXP_ > 0) SavePlayerPrefs::SaveUserArcadeXPs(arcadeXP_, arcadeXP_);
  gameOver_.Get<Label>("ArcadeXP").SetText("+" + std::to_string(arcadeXP_) + " XP");
  gameOver_.Get<Label>("RematchCountdown").SetText("");
  // Undoes the disabling done by Rematch() after an earlier match.
  gameOver_.Get<Button>("Rematch").SetInteractable(true);
  gameOver_.SetVisible(true);
}

void ScoreBoardMultiPlayer::OnCountdownRematch(int seconds) {
  gameOver_.Get<Label>("RematchCountdown").SetText("Rematch in " + std::to_string(seconds) + " seconds");
}

void ScoreBoardMultiPlayer::OnEmoticon(int playerId, int index) {
  const auto& scores = Multiplayer::playerScores;
  // The bound of five matters as well as the list's size, since no row exists past "Row4".
  for (size_t i = 0; i < scores.size() && i < 5; ++i) {
    if (scores[i].PlayerId != playerId) continue;
    auto& label = panel_.Get<Panel>("Row" + std::to_string(i)).Get<Label>("Emoticon");
    label.SetText(std::string(1, static_cast<char>('A' + index)));
    label.SetVisible(true);
  }
}

void ScoreBoardMultiPlayer::OnConnectionLost() {
  // After the finish the board already offers the main menu, and a hidden panel means no match is
  // on view, so neither needs the popup.
  if (gameOver_.visible() || !panel_.visible()) return;
  disconnected_.Show("DISCONNECTED", "The connection to the server was lost.", "MAIN MENU", [this] { MainMenu(); });
}

void ScoreBoardMultiPlayer::Rematch() {
  if (rematchAsked_) return;
  // Stays set until OnGameStart, so repeated presses send one request.
  rematchAsked_ = true;
  gameOver_.Get<Button>("Rematch").SetInteractable(false);
  server_.RematchRoom();
}

void ScoreBoardMultiPlayer::MainMenu() {
  gameOver_.SetVisible(false);
  panel_.SetVisible(false);
  if (Multiplayer::isInMultiplayer) server_.ExitRoom();
  CONTROLLER::PlayModeSelected = -1;
  // Called last, so the host finds the room left, the panels hidden and the play mode cleared.
  if (onMainMenu) onMainMenu();
}

}  // namespace crease
