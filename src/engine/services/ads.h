#pragma once
// Rewarded videos and interstitials. The game asks whether an ad is ready for a placement
// ("FreeSpin", "EntryFee", ...), shows it, and acts on the outcome when it arrives, later, on
// the main loop. A rewarded video pays out only when its outcome is Completed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Rewarded, Interstitial };
enum class AdResult { Completed, Skipped, Failed };

struct AdOutcome {
  AdFormat format = AdFormat::Rewarded;
  std::string placement;
  AdResult result = AdResult::Failed;
  // The player earned the reward: a rewarded video watched to the end.
  bool Rewarded() const { return format == AdFormat::Rewarded && result == AdResult::Completed; }
};

using AdCallback = std::function<void(const AdOutcome&)>;

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool IsReady(AdFormat format, const std::string& placement) const = 0;
  // Shows the ad; `done` gets exactly one outcome on the main loop, never during this call,
  // unless the ad never ends. An ad that is not ready, or asked for while another shows, fails.
  virtual void Show(AdFormat format, const std::string& placement, AdCallback done) = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace engine
