#pragma once
// A room's match on the simulated ground: the player's innings played ball by ball as the
// room paces it. After each ball the batting side's runs, wickets and balls become the
// player's score in the room ("match score"); each "game next ball" lets one more ball be
// reported and asks the match to bowl it. A ball the match bowled on its own (the first of an
// over) is reported when the room has given it.
#include <deque>

#include "game/online/multiplayer_events.h"
#include "game/online/score_board_multi_player.h"
#include "game/online/server_manager.h"
#include "game/sim/sim_match.h"

namespace crease {

class MultiplayerMatch : public MultiplayerEvents {
 public:
  MultiplayerMatch(ServerManager& server, ScoreBoardMultiPlayer& board, SimMatch& match);
  ~MultiplayerMatch() override;

  // One frame of the match (none while it waits for the room), then the scores the room may
  // take now.
  void Step();
  // Nothing to play until the room gives the next ball (or its table).
  bool WaitingForRoom() const;
  bool Finished() const { return finished_; }
  int BallsReported() const { return sent_; }

  void OnGameNextBall() override;
  void OnGameFinish(int rank, int winnings) override;

 private:
  struct Score {
    int runs, wickets, lastBall, balls;
  };
  void NoteFinishedBall();
  void Flush();

  ServerManager& server_;
  ScoreBoardMultiPlayer& board_;
  SimMatch& match_;
  std::deque<Score> pending_;
  size_t reportsSeen_ = 0;
  bool ballOpen_ = false;
  Score before_{0, 0, 0, 0};
  int given_ = 1;  // the first ball is the player's to bowl at once
  int sent_ = 0;
  bool finished_ = false;
};

}  // namespace crease
