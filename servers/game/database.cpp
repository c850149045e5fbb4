/*
 * Lends database connections to callers, reusing idle ones and opening new ones up to the
 * database's limit, and masks the password in URLs meant for the log.
 */
#include "database.h"

namespace crease_server {

ConnectionPool::Lease::~Lease() {
  if (!c_) return;
  {
    std::lock_guard lock(pool_.mutex_);
    if (discard_) {
      c_.reset();
      pool_.open_--;
    } else {
      pool_.idle_.push_back(std::move(c_));
    }
  }
  pool_.returned_.notify_one();
}

ConnectionPool::Lease ConnectionPool::Borrow() {
  std::unique_lock lock(mutex_);
  int max = db_.MaxConnections();
  returned_.wait(lock, [&] { return !idle_.empty() || max == 0 || open_ < max; });
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(c));
  }
  // The slot is counted before the lock is dropped, so other threads cannot pass the limit while
  // this one connects.
  open_++;
  lock.unlock();
  try {
    return Lease(*this, db_.Connect());
  } catch (...) {
    std::lock_guard again(mutex_);
    open_--;
    throw;
  }
}

std::string RedactedUrl(const std::string& url) {
  size_t scheme = url.find("://");
  // The last '@' ends the password, so a password containing '@' is hidden whole.
  size_t at = url.rfind('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return url;
  size_t colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon + 1) + "***" + url.substr(at);
}

}  // namespace crease_server
