#pragma once
// The ad service of headless runs and tests: what each placement does is set beforehand.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/ads.h"
#include "engine/services/main_loop_queue.h"

namespace engine {

enum class AdBehaviour {
  NotReady,        // IsReady false; Show fails
  Completes,       // ready; watched to the end
  Skipped,         // ready; closed early (no reward)
  Fails,           // ready, but fails to play
  NeverCompletes,  // ready; starts and never ends (until Dismiss)
};

// "not ready", "ready" or "completes", "skipped", "fails", "never completes".
std::optional<AdBehaviour> AdBehaviourFromName(std::string_view name);

class LocalAdService : public AdService {
 public:
  explicit LocalAdService(MainLoopQueue& queue) : queue_(queue) {}

  // What every placement of a format does unless set on its own; NotReady to begin with.
  void SetDefault(AdFormat format, AdBehaviour behaviour) { defaults_[Index(format)] = behaviour; }
  void SetBehaviour(AdFormat format, const std::string& placement, AdBehaviour behaviour) {
    placements_[{Index(format), placement}] = behaviour;
  }
  AdBehaviour BehaviourOf(AdFormat format, const std::string& placement) const;
  // The outcome arrives on the n-th pump after Show (at least 1; 1 to begin with).
  void SetLatency(int pumps) { latency_ = pumps < 1 ? 1 : pumps; }
  // Ends an ad that never completes: its outcome (Skipped) arrives on the next pump.
  void Dismiss();

  bool IsReady(AdFormat format, const std::string& placement) const override;
  void Show(AdFormat format, const std::string& placement, AdCallback done) override;
  bool IsShowing() const override { return showing_; }

  struct ShowRecord {
    AdFormat format;
    std::string placement;
    AdBehaviour behaviour;
  };
  // Every Show asked for, in order.
  const std::vector<ShowRecord>& Shows() const { return shows_; }

 private:
  static int Index(AdFormat f) { return static_cast<int>(f); }
  void Deliver(AdCallback done, AdOutcome outcome, int after_pumps, bool ends_showing);

  MainLoopQueue& queue_;
  AdBehaviour defaults_[2] = {AdBehaviour::NotReady, AdBehaviour::NotReady};
  std::map<std::pair<int, std::string>, AdBehaviour> placements_;
  int latency_ = 1;
  bool showing_ = false;
  AdCallback hanging_;  // the callback of an ad that never completes
  AdOutcome hanging_outcome_;
  std::vector<ShowRecord> shows_;
};

}  // namespace engine
