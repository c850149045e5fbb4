#pragma once
// The one connection to the multiplayer server, kept across scenes: it sends the player's
// requests, applies the room's events to the room state (Multiplayer) and to CONTROLLER, and
// tells the listening screens. Everything runs on the main loop.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/main_loop_queue.h"
#include "engine/socketio/client.h"
#include "game/online/multiplayer_events.h"
#include "game/online/multiplayer_identity.h"

namespace crease {

struct ServerManagerOptions {
  std::string url = "http://127.0.0.1:3000";
  std::chrono::milliseconds connect_timeout{10000};
  std::chrono::milliseconds reconnection_delay{1000};
  bool reconnection = true;
};

class ServerManager {
 public:
  ServerManager(engine::MainLoopQueue& queue, ServerManagerOptions options,
                const MultiplayerIdentity& identity);
  ~ServerManager();

  void AddListener(MultiplayerEvents* listener);
  void RemoveListener(MultiplayerEvents* listener);

  // Opens the connection when it is not open, then says who the player is.
  void Connect();
  void PlayerConnect();
  bool Connected() const { return client_.Connected(); }
  // Closes the connection for good (leaving the online mode).
  void Close();

  void FindRoom(int overs);
  void CreateRoom(int overs);
  void JoinRoom(const std::string& roomId);
  void ExitRoom();
  void StartPrivateMatch();
  // After each ball: the player's runs, wickets, the last ball's runs and the legal balls
  // faced. Only while in multiplayer.
  void SendMatchScore(int runs, int wickets, int lastBallScore, int balls);
  void RematchRoom();
  void SendEmoticon(int index);

  // While the main menu's server-disconnected popup is open, "game start" is ignored.
  void SetDisconnectedPopupOpen(bool open) { disconnectedPopupOpen_ = open; }
  // The player's own row in the final table, -1 before it.
  int FinalRank() const { return finalRank_; }
  int FinalWinnings() const { return finalWinnings_; }
  const MultiplayerIdentity& identity() const { return identity_; }

 private:
  void Wire();
  template <typename F>
  void Tell(F f);

  void Connected(const nlohmann::json& p);
  void Disconnected(const std::string& reason);
  void RoomInfo(const nlohmann::json& p);
  void PlayerEnteredRoom(const nlohmann::json& p);
  void PlayerExitedRoom(const nlohmann::json& p);
  void GameStart();
  void GameUpdate(const nlohmann::json& p);
  void GameNextBall();
  void GameFinish(const nlohmann::json& p);
  void OnError(const std::string& text);

  engine::socketio::Client client_;
  const MultiplayerIdentity& identity_;
  std::vector<MultiplayerEvents*> listeners_;
  bool disconnectedPopupOpen_ = false;
  bool finalScoreSent_ = false;
  bool errorShown_ = false;
  int balls_ = 0;
  int finalRank_ = -1;
  int finalWinnings_ = 0;
};

}  // namespace crease
