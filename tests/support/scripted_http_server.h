#pragma once
// A loopback HTTP server whose answers a test scripts: a status and body, a delay, or an
// answer cut off half way. The connectivity check answers 204 unless told otherwise.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

struct ScriptedReply {
  int status = 200;
  std::string body;
  int delay_ms = 0;
  bool cut_short = false;  // promise the whole body, send half, close
};

class ScriptedHttpServer {
 public:
  using Script = std::function<ScriptedReply(const std::string& path, const std::string& body)>;
  explicit ScriptedHttpServer(Script script);
  ~ScriptedHttpServer();
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

 private:
  void Serve();
  void Answer(int fd);
  Script script_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace testsupport
