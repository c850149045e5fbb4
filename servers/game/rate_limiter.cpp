/*
 * Keeps token buckets in 32 shards, each with its own lock, so callers with different keys seldom
 * wait for each other. Refill is worked out from the time since the last call, without a timer.
 */
#include "rate_limiter.h"

#include <algorithm>
#include <functional>

namespace crease_server {

bool RateLimiter::Allow(const std::string& who) {
  if (rate_ <= 0) return true;
  auto now = std::chrono::steady_clock::now();
  Shard& shard = shards_[std::hash<std::string>{}(who) % shards_.size()];
  std::lock_guard lock(shard.mutex);
  // Forget devices whose bucket has filled again, so the table cannot grow without end.
  if (shard.buckets.size() > 20'000) {
    std::erase_if(shard.buckets, [&](const auto& entry) {
      double idle = std::chrono::duration<double>(now - entry.second.last).count();
      return entry.second.tokens + idle * rate_ >= burst_;
    });
  }
  auto [it, fresh] = shard.buckets.try_emplace(who, Bucket{burst_, now});
  Bucket& b = it->second;
  double idle = std::chrono::duration<double>(now - b.last).count();
  // At rate 20 and burst 60, an empty bucket holds 10 tokens after half a second and stays at 60
  // from three seconds on.
  b.tokens = std::min(burst_, b.tokens + idle * rate_);
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace crease_server
