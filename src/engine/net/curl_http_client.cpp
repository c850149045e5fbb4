/*
 * Runs HTTP requests on a fixed set of threads that take jobs from one mutex-guarded deque. Each
 * worker owns one curl handle, performs a job with it and posts a closure to the main loop's
 * queue, where the caller's callback runs. The in-flight count rises when a job is pushed and
 * falls when that closure runs, so it also covers results still waiting in the queue.
 */
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"

namespace engine {
namespace {

struct Job {
  std::string url;
  bool post = false;
  std::string body;
  HttpClient::Done done;
};

struct Sink {
  std::string body;
  size_t max;
  bool overflow = false;
};

// The limit is tested before appending, so the body never exceeds max: a total of exactly max is
// accepted, one byte more ends the transfer.
size_t Write(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t bytes = size * n;
  if (sink->body.size() + bytes > sink->max) {
    sink->overflow = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body.append(data, bytes);
  return bytes;
}

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(MainLoopQueue& queue, int workers, long timeout, size_t max_body)
      : queue_(queue), timeout_(timeout), max_body_(max_body) {
    static std::once_flag once;
    // Global setup must run once before any handle is made, however many clients are created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  // The flag is set under the mutex so that no worker can miss it between testing its condition
  // and going to sleep. Joining waits for transfers already running, while jobs still in the deque
  // are dropped without a callback.
  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void PostForm(const std::string& url, const FormFields& fields, Done done) override {
    Push({url, true, EncodeForm(fields), std::move(done)});
  }
  void Get(const std::string& url, Done done) override { Push({url, false, "", std::move(done)}); }
  int InFlight() const override { return in_flight_->load(); }

 private:
  void Push(Job job) {
    (*in_flight_)++;
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }

  void Work() {
    CURL* curl = curl_easy_init();
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Performed outside the lock, so a slow transfer blocks neither Push nor the other workers.
      HttpResult result = Run(curl, job);
      auto done = std::move(job.done);
      // The closure holds copies and no pointer to the client. It lowers the count before the
      // callback, so a callback that asks InFlight no longer sees its own request.
      queue_.Post([counter = in_flight_, done, result] {
        (*counter)--;
        if (done) done(result);
      });
    }
    curl_easy_cleanup(curl);
  }

  HttpResult Run(CURL* curl, const Job& job) {
    // Clears the previous job's options, such as POST, but keeps the handle's open connections for
    // reuse.
    curl_easy_reset(curl);
    Sink sink{"", max_body_};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Keeps curl from using signals for timeouts, which is unsuitable in a multi-threaded process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout_);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Only plain and secure HTTP, never file:// or anything else a setting could name.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (job.post) {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      // curl keeps only this pointer, so job.body must stay unchanged until the transfer ends.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
    }
    CURLcode rc = curl_easy_perform(curl);
    HttpResult result;
    if (rc != CURLE_OK) {
      result.error = sink.overflow ? "answer too large" : curl_easy_strerror(rc);
      return result;
    }
    // Any HTTP answer counts as transport success: a 404 arrives here with status 404 and its
    // body.
    result.transport_ok = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(sink.body);
    return result;
  }

  MainLoopQueue& queue_;
  long timeout_;
  size_t max_body_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  // Shared with the results waiting in the queue, which may outlive the client.
  std::shared_ptr<std::atomic<int>> in_flight_ = std::make_shared<std::atomic<int>>(0);
  std::vector<std::thread> threads_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient(MainLoopQueue& queue, int workers,
                                               long timeout_seconds, size_t max_body) {
  return std::make_unique<CurlHttpClient>(queue, workers, timeout_seconds, max_body);
}

}  // namespace engine
