#pragma once
// The real multiplayer server (Node.js) as a child process on a free loopback port, for the
// tests of the Socket.IO client and of the game's multiplayer side.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/services/main_loop_queue.h"

namespace testsupport {

class MultiplayerServer {
 public:
  // Starts the server with these CREASE_MP_* settings (short waits by default) and waits
  // for it to listen; port 0 takes a free one.
  explicit MultiplayerServer(std::map<std::string, std::string> env = {}, int port = 0);
  ~MultiplayerServer();
  MultiplayerServer(const MultiplayerServer&) = delete;
  MultiplayerServer& operator=(const MultiplayerServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  bool Running() const { return pid_ > 0; }
  // Kills it at once (no goodbye to its clients).
  void Kill();
  // Stops and resumes it: a stopped server accepts connections and answers nothing.
  void Pause();
  void Resume();
  // What it logged on standard error so far.
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string log_path_;
};

// Pumps the main-loop queue until `done` holds or the wall-clock limit passes.
bool PumpUntil(engine::MainLoopQueue& queue, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// Short waits for tests: countdowns of 20 ms seconds, no pause between balls.
std::map<std::string, std::string> FastRoomSettings();

}  // namespace testsupport
