/*
 * Runs the Node.js server as a child and controls it by signals. The constructor prepares a log
 * file and the environment, forks, and waits for the line on standard output that tells the port.
 * Kill, Pause and Resume act on the stored pid and do nothing once it is cleared. PumpUntil lets a
 * test wait for a result while it keeps running the main-loop queue on its own thread.
 */
#include "support/multiplayer_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {

std::map<std::string, std::string> FastRoomSettings() {
  return {{"CREASE_MP_TICK_MS", "20"},           {"CREASE_MP_QUICK_COUNTDOWN", "10"},
          {"CREASE_MP_PRIVATE_COUNTDOWN", "2"},  {"CREASE_MP_REMATCH_COUNTDOWN", "2"},
          {"CREASE_MP_MIN_BALL_MS", "0"}};
}

bool PumpUntil(engine::MainLoopQueue& queue, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    queue.Pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last pump and check, so work queued during the final sleep still counts; a limit of zero
  // also pumps once.
  queue.Pump();
  return done();
}

MultiplayerServer::MultiplayerServer(std::map<std::string, std::string> env, int port) {
  char tmpl[] = "/tmp/crease-mp-XXXXXX";
  int log_fd = mkstemp(tmpl);
  if (log_fd < 0) throw std::runtime_error("no temp file for the server's log");
  log_path_ = tmpl;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  // emplace leaves existing keys alone, so the caller's settings win over the fast defaults. Host
  // and port are then overwritten in any case: a port has to come through the parameter.
  for (const auto& [k, v] : FastRoomSettings()) env.emplace(k, v);
  env["CREASE_MP_HOST"] = "127.0.0.1";
  env["CREASE_MP_PORT"] = std::to_string(port);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(log_fd, 2);
    close(out[0]);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    execl(CREASE_NODE, CREASE_NODE, CREASE_MULTIPLAYER_SERVER, static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once the parent's copy is closed, a server that dies before printing a line ends the read
  // below instead of hanging it.
  close(out[1]);
  close(log_fd);
  // Its first line says where it listens.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  auto colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
    // A constructor that throws gets no destructor call, so the child must be ended here.
    Kill();
    throw std::runtime_error("the multiplayer server did not start: " + line + " " + Log());
  }
  port_ = std::stoi(line.substr(colon + 1));
}

MultiplayerServer::~MultiplayerServer() {
  Kill();
  std::remove(log_path_.c_str());
}

void MultiplayerServer::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGCONT);
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  // Running() now answers false, and a repeated Kill() returns at once.
  pid_ = -1;
}

void MultiplayerServer::Pause() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void MultiplayerServer::Resume() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

std::string MultiplayerServer::Log() const {
  std::ifstream in(log_path_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
