#pragma once
// What the room tells the screens, after ServerManager has applied it to the room state
// (Multiplayer): the room page in the main menu, the ground and its multiplayer scoreboard
// listen to what concerns them. Every call comes on the main loop.
#include <string>

namespace crease {

class MultiplayerEvents {
 public:
  virtual ~MultiplayerEvents() = default;
  virtual void OnConnected() {}
  virtual void OnRoomInfo() {}
  virtual void OnDuplicatePlayer() {}
  virtual void OnPlayerEnteredRoom(int /*playerId*/, const std::string& /*name*/) {}
  virtual void OnPlayerExitedRoom(int /*playerId*/) {}
  virtual void OnCountdown(int /*seconds*/) {}
  // The entry has been charged; the ground loads.
  virtual void OnGameStart() {}
  virtual void OnGameUpdate(int /*playerId*/) {}
  // Bowl the next ball.
  virtual void OnGameNextBall() {}
  // All out: the others are still batting.
  virtual void OnWaitingForOthers() {}
  // The final table is in Multiplayer::playerScores; the player's own rank and winnings.
  virtual void OnGameFinish(int /*rank*/, int /*winnings*/) {}
  virtual void OnGameCancel() {}
  virtual void OnGameAbandoned(const std::string& /*hostName*/) {}
  virtual void OnRoomFound() {}
  virtual void OnRoomNotFound() {}
  virtual void OnCountdownRematch(int /*seconds*/) {}
  virtual void OnEmoticon(int /*playerId*/, int /*index*/) {}
  // The connection dropped while in multiplayer.
  virtual void OnConnectionLost() {}
  // "Time Out" or "Server error!": the room has been left.
  virtual void OnConnectionError(const std::string& /*message*/) {}
};

}  // namespace crease
