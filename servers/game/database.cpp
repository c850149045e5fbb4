#include "database.h"

namespace crease_server {

ConnectionPool::Lease::~Lease() {
  if (discard_ || !c_) return;
  std::lock_guard lock(pool_.mutex_);
  pool_.idle_.push_back(std::move(c_));
}

ConnectionPool::Lease ConnectionPool::Borrow() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  return Lease(*this, db_.Connect());
}

std::string RedactedUrl(const std::string& url) {
  size_t scheme = url.find("://");
  size_t at = url.rfind('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return url;
  size_t colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon + 1) + "***" + url.substr(at);
}

}  // namespace crease_server
