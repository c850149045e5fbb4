#pragma once
// HTTP form posts and file fetches for the game. Requests run on worker threads; their
// results are posted to the main loop's queue, so the game sees them on its own thread at a
// frame boundary, like every other platform service.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/url_form.h"
#include "engine/services/main_loop_queue.h"

namespace engine {

struct HttpResult {
  bool transport_ok = false;  // false: no answer at all (refused, reset, timed out)
  long status = 0;            // the HTTP status when there was an answer
  std::string body;
  std::string error;          // what went wrong, for the log
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpResult&)>;
  virtual ~HttpClient() = default;
  virtual void PostForm(const std::string& url, const FormFields& fields, Done done) = 0;
  virtual void Get(const std::string& url, Done done) = 0;
  // Requests asked for whose results have not reached the main loop yet.
  virtual int InFlight() const = 0;
};

// libcurl on a few worker threads. An answer larger than `max_body` is cut off and reported
// as a transport error; a request is abandoned after `timeout_seconds`.
std::unique_ptr<HttpClient> MakeCurlHttpClient(MainLoopQueue& queue, int workers = 4,
                                               long timeout_seconds = 30,
                                               size_t max_body = 1 << 20);

}  // namespace engine
