#pragma once
// Analytics events: a name and named parameters, sent and forgotten.
#include <string>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // An event without a name is refused (logged); nothing is sent.
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

// Keeps every event in order, for headless runs and tests.
class LocalAnalytics : public AnalyticsService {
 public:
  void LogEvent(const std::string& name, const AnalyticsParams& params = {}) override;
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  int Count(const std::string& name) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
