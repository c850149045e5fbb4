/*
 * Plays the local innings in step with the room: Step advances the match and queues the score of
 * each finished ball, and the queue empties only while fewer scores have been sent than balls
 * given. OnGameNextBall raises that allowance and flushes at once, so a score held back need not
 * wait for the next frame.
 */
#include "game/online/multiplayer_match.h"

#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/sim/match_ground.h"

namespace crease {

using C = CONTROLLER;

MultiplayerMatch::MultiplayerMatch(ServerManager& server, ScoreBoardMultiPlayer& board, SimMatch& match)
    : server_(server), board_(board), match_(match) {
  server_.AddListener(this);
}

MultiplayerMatch::~MultiplayerMatch() { server_.RemoveListener(this); }

void MultiplayerMatch::Step() {
  if (!finished_ && !WaitingForRoom() && !match_.Done()) match_.Step();
  NoteFinishedBall();
  Flush();
  // A ball is bowled only once the room has given it.
  GameModel& model = match_.Model();
  if (!finished_ && !ballOpen_ && pending_.empty() && !model.BallInPlay() &&
      static_cast<int>(reportsSeen_) < given_)
    model.BowlNextBall();
}

bool MultiplayerMatch::WaitingForRoom() const {
  return finished_ || (!ballOpen_ && pending_.empty() && !match_.Ground().BallOwed() && sent_ >= given_);
}

void MultiplayerMatch::NoteFinishedBall() {
  const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  const Score now{bat.currentMatchScores, bat.currentMatchWickets, 0, bat.currentMatchBalls};
  if (match_.Balls().size() > reportsSeen_) {
    reportsSeen_ = match_.Balls().size();
    ballOpen_ = true;
  }
  // The ball counts once the match has put it on the card (a celebration may hold it back).
  if (ballOpen_ && (now.runs != before_.runs || now.wickets != before_.wickets || now.balls != before_.balls)) {
    // Closing the ball here stops one delivery from being queued twice. before_ moves on with it,
    // so a card going from 10 to 14 runs gives a last ball of 4.
    ballOpen_ = false;
    pending_.push_back({now.runs, now.wickets, now.runs - before_.runs, now.balls});
    before_ = now;
  }
}

void MultiplayerMatch::Flush() {
  // given_ starts at 1, so the first score leaves at once; a second stays queued until
  // OnGameNextBall makes it 2.
  while (!pending_.empty() && sent_ < given_) {
    const Score s = pending_.front();
    pending_.pop_front();
    ++sent_;
    C::currentMatchScores = s.runs;
    C::currentMatchWickets = s.wickets;
    C::currentMatchBalls = s.balls;
    board_.Refresh(s.balls);
    server_.SendMatchScore(s.runs, s.wickets, s.lastBall, s.balls);
  }
}

void MultiplayerMatch::OnGameNextBall() {
  ++given_;
  Flush();
}

void MultiplayerMatch::OnGameFinish(int, int) { finished_ = true; }

}  // namespace crease
