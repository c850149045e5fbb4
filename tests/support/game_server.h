#pragma once
// A real crease-server for a test: started on a free loopback port with its own data folder
// (or a given PostgreSQL URL), stopped when the object dies.
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace testsupport {

class GameServer {
 public:
  // `extra` are further options (e.g. "--week-offset", "1", "--rate", "0").
  explicit GameServer(const std::string& data_dir, std::vector<std::string> extra = {});
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Stop();
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string log_;
};

// One plain HTTP exchange with a server on loopback (curl, no retries).
struct HttpReply {
  bool ok = false;
  long status = 0;
  std::string body;
};
HttpReply HttpPost(const std::string& url, const std::string& body);
HttpReply HttpGet(const std::string& url);

}  // namespace testsupport
