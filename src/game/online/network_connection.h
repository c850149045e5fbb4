#pragma once
// The connectivity check against the game's own server: a fetch that must come back 204 with
// an empty body. Run before every request; `isNetworkConnected` keeps the last result.
#include <functional>
#include <string>

#include "engine/net/http_client.h"

namespace crease {

class Network_Connection {
 public:
  Network_Connection(engine::HttpClient& http, std::string check_url)
      : http_(http), url_(std::move(check_url)) {}
  // `done` gets the result on the main loop.
  void CheckInternetConnection(std::function<void(bool connected)> done);

  static inline bool isNetworkConnected = false;

 private:
  engine::HttpClient& http_;
  std::string url_;
};

}  // namespace crease
