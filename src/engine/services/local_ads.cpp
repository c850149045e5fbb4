/*
 * Plays the part of an ad service without showing real ads: a behaviour set for a placement, or
 * else the default for its format, decides how each Show ends. Outcomes go through Deliver into a
 * queue, so the callback runs later and not inside Show. The showing_ flag blocks further ads from
 * the start of one until its outcome is delivered.
 */
#include "engine/services/local_ads.h"

#include "engine/log.h"

namespace engine {

std::optional<AdBehaviour> AdBehaviourFromName(std::string_view name) {
  if (name == "not ready") return AdBehaviour::NotReady;
  if (name == "ready" || name == "completes") return AdBehaviour::Completes;
  if (name == "skipped") return AdBehaviour::Skipped;
  if (name == "fails") return AdBehaviour::Fails;
  if (name == "never completes") return AdBehaviour::NeverCompletes;
  return std::nullopt;
}

AdBehaviour LocalAdService::BehaviourOf(AdFormat format, const std::string& placement) const {
  auto it = placements_.find({Index(format), placement});
  return it != placements_.end() ? it->second : defaults_[Index(format)];
}

bool LocalAdService::IsReady(AdFormat format, const std::string& placement) const {
  // An ad set to fail, be skipped or hang still counts as ready; its ending shows only after Show.
  return !showing_ && BehaviourOf(format, placement) != AdBehaviour::NotReady;
}

void LocalAdService::Deliver(AdCallback done, AdOutcome outcome, int after_pumps, bool ends_showing) {
  queue_.Post(
      [this, done = std::move(done), outcome = std::move(outcome), ends_showing] {
        // Cleared before the callback, so that the callback can show the next ad.
        if (ends_showing) showing_ = false;
        if (done) done(outcome);
      },
      after_pumps);
}

void LocalAdService::Show(AdFormat format, const std::string& placement, AdCallback done) {
  AdBehaviour behaviour = BehaviourOf(format, placement);
  // Recorded before any check, so refused requests are listed too.
  shows_.push_back({format, placement, behaviour});
  AdOutcome outcome{format, placement, AdResult::Failed};
  if (showing_) {
    log::Warn("ads: \"" + placement + "\" asked for while another ad shows");
    // Passes false because the ad already on screen is still showing and must keep its flag.
    Deliver(std::move(done), outcome, 0, false);
    return;
  }
  switch (behaviour) {
    case AdBehaviour::NotReady:
    case AdBehaviour::Fails:
      Deliver(std::move(done), outcome, 0, false);
      return;
    case AdBehaviour::Completes:
    case AdBehaviour::Skipped:
      showing_ = true;
      outcome.result = behaviour == AdBehaviour::Completes ? AdResult::Completed : AdResult::Skipped;
      // One less than the latency: a latency of 3 posts with 2, and 1 posts with 0, like the
      // failures above.
      Deliver(std::move(done), outcome, latency_ - 1, true);
      return;
    case AdBehaviour::NeverCompletes:
      showing_ = true;
      outcome.result = AdResult::Skipped;
      // Nothing is posted; the callback waits here for Dismiss, with Skipped as its outcome.
      hanging_ = std::move(done);
      hanging_outcome_ = outcome;
      return;
  }
}

void LocalAdService::Dismiss() {
  if (!showing_ || !hanging_) return;
  Deliver(std::move(hanging_), hanging_outcome_, 0, true);
  // A moved-from std::function has no specified content. Emptying it makes a second Dismiss before
  // delivery do nothing, though showing_ is still set.
  hanging_ = nullptr;
}

}  // namespace engine
