/*
 * Keeps analytics events in memory in the order they were logged, refuses nameless ones with a
 * warning, and counts the kept ones by exact name.
 */
#include "engine/services/analytics.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (name.empty()) {
    log::Warn("analytics: event without a name refused");
    return;
  }
  events_.push_back({name, params});
}

int LocalAnalytics::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace engine
