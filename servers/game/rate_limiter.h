#pragma once
// Requests per device: a bucket of `burst` requests refilled at `per_second`. A device past
// its bucket is refused until it refills; other devices are not affected.
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace crease_server {

class RateLimiter {
 public:
  RateLimiter(double per_second, double burst) : rate_(per_second), burst_(burst) {}
  // True when the request may go on. A rate of 0 or less lets everything through.
  bool Allow(const std::string& who);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
  };
  double rate_, burst_;
  std::array<Shard, 32> shards_;
};

}  // namespace crease_server
