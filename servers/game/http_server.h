#pragma once
// The HTTP side of the server on Boost.Beast: keep-alive connections served by a few
// threads, each request read with bounded headers and body and a time limit, answered by one
// handler. Past `max_connections` a new connection is closed at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace crease_server {

struct HttpRequest {
  std::string method;  // "GET", "POST", …
  std::string target;  // path and query
  std::string body;
  std::string peer;    // the client's address
};

struct HttpAnswer {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::string cache_control;
};

struct HttpLimits {
  size_t max_body = 16 * 1024;
  size_t max_header = 8 * 1024;
  int read_seconds = 10;
  int max_connections = 2048;
};

class HttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;
  // Listens at once (port 0: a free one); serving starts with Run.
  HttpServer(const std::string& address, uint16_t port, HttpLimits limits, Handler handler);
  ~HttpServer();
  uint16_t Port() const;
  // Serves on `threads` threads until Stop (from any thread) or SIGINT / SIGTERM.
  void Run(int threads);
  void Stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace crease_server
