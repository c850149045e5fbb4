/*
 * Changes values over time through the callbacks of a TweenTarget. Move, Rotate, Scale and Fade go
 * through AddVec or AddFloat into Add, which sets the id and the start time. Update takes the live
 * tweens that are past their delay, writes the eased blend and ends them with Finish; the stop
 * methods end them through StopWhere. Ending a tween only clears alive, and Compact erases it when
 * no Update is running. Tweens started during an Update wait in added_ until it is over.
 */
#include "engine/time/tweener.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// The lambdas hold the address and not a copy, so the value must stay where it is until the tween
// has ended or been stopped.
TweenTarget<Vec3> TargetOf(Vec3& value, OwnerKey key) {
  Vec3* p = &value;
  return {key ? key : OwnerKey(p), [p] { return *p; }, [p](const Vec3& v) { *p = v; }};
}

TweenTarget<float> TargetOf(float& value, OwnerKey key) {
  float* p = &value;
  return {key ? key : OwnerKey(p), [p] { return *p; }, [p](const float& v) { *p = v; }};
}

// Whatever happens inside Update (a completion call may throw), the tweens started meanwhile
// join the list and finished ones leave it.
struct Tweener::UpdateScope {
  Tweener& tweener;
  explicit UpdateScope(Tweener& t) : tweener(t) { tweener.updating_ = true; }
  ~UpdateScope() {
    // Cleared first, since Compact returns without erasing while updating_ is set.
    tweener.updating_ = false;
    for (Tween& tween : tweener.added_) tweener.active_.push_back(std::move(tween));
    tweener.added_.clear();
    tweener.Compact();
  }
};

TweenHandle Tweener::Move(TweenTarget<Vec3> target, Vec3 to, double duration,
                          TweenOptions options) {
  // The null start pointer makes Update read the start value from the target once the delay is
  // over.
  return AddVec(TweenKind::Move, std::move(target), nullptr, to, duration, std::move(options));
}
TweenHandle Tweener::Rotate(TweenTarget<Vec3> target, Vec3 to, double duration,
                            TweenOptions options) {
  return AddVec(TweenKind::Rotate, std::move(target), nullptr, to, duration, std::move(options));
}
TweenHandle Tweener::Scale(TweenTarget<Vec3> target, Vec3 to, double duration,
                           TweenOptions options) {
  return AddVec(TweenKind::Scale, std::move(target), nullptr, to, duration, std::move(options));
}
TweenHandle Tweener::Fade(TweenTarget<float> target, float to, double duration,
                          TweenOptions options) {
  return AddFloat(std::move(target), nullptr, to, duration, std::move(options));
}
TweenHandle Tweener::Move(TweenTarget<Vec3> target, Vec3 from, Vec3 to, double duration,
                          TweenOptions options) {
  // The pointer is to this call's own parameter; AddVec copies the value before it returns and
  // keeps no pointer.
  return AddVec(TweenKind::Move, std::move(target), &from, to, duration, std::move(options));
}
TweenHandle Tweener::Rotate(TweenTarget<Vec3> target, Vec3 from, Vec3 to, double duration,
                            TweenOptions options) {
  return AddVec(TweenKind::Rotate, std::move(target), &from, to, duration, std::move(options));
}
TweenHandle Tweener::Scale(TweenTarget<Vec3> target, Vec3 from, Vec3 to, double duration,
                           TweenOptions options) {
  return AddVec(TweenKind::Scale, std::move(target), &from, to, duration, std::move(options));
}
TweenHandle Tweener::Fade(TweenTarget<float> target, float from, float to, double duration,
                          TweenOptions options) {
  return AddFloat(std::move(target), &from, to, duration, std::move(options));
}

TweenHandle Tweener::AddVec(TweenKind kind, TweenTarget<Vec3>&& target, const Vec3* from,
                            Vec3 to, double duration, TweenOptions&& options) {
  // Update calls these without a test, and an empty std::function throws std::bad_function_call,
  // so a missing one is refused before the tween is queued.
  if (!target.set) throw std::invalid_argument("a tween target needs a setter");
  if (!from && !target.get)
    throw std::invalid_argument("a tween without a start value needs a target it can read");
  Tween tween;
  tween.kind = kind;
  tween.key = target.key;
  tween.base = options.time;
  tween.ease = options.ease;
  tween.hasFrom = from != nullptr;
  if (from) tween.from = *from;
  tween.to = to;
  tween.getVec = std::move(target.get);
  tween.setVec = std::move(target.set);
  tween.onComplete = std::move(options.onComplete);
  return Add(std::move(tween), options.delay, duration);
}

TweenHandle Tweener::AddFloat(TweenTarget<float>&& target, const float* from, float to,
                              double duration, TweenOptions&& options) {
  if (!target.set) throw std::invalid_argument("a tween target needs a setter");
  if (!from && !target.get)
    throw std::invalid_argument("a tween without a start value needs a target it can read");
  Tween tween;
  tween.kind = TweenKind::Fade;
  tween.key = target.key;
  tween.base = options.time;
  tween.ease = options.ease;
  tween.hasFrom = from != nullptr;
  // A fade borrows the x component, so both kinds of tween fit one struct and one list.
  if (from) tween.from.x = *from;
  tween.to.x = to;
  tween.getFloat = std::move(target.get);
  tween.setFloat = std::move(target.set);
  tween.onComplete = std::move(options.onComplete);
  return Add(std::move(tween), options.delay, duration);
}

TweenHandle Tweener::Add(Tween&& tween, double delay, double duration) {
  if (!std::isfinite(duration) || duration < 0)
    throw std::invalid_argument("tween duration must be a finite number of seconds >= 0, got " +
                                std::to_string(duration));
  if (!std::isfinite(delay) || delay < 0)
    throw std::invalid_argument("tween delay must be a finite number of seconds >= 0, got " +
                                std::to_string(delay));
  tween.id = nextId_++;
  // Start is a point on the tween's own clock: with that clock at 2 s and a delay of 0.5 s it is
  // 2.5.
  tween.start = clock_.Now(tween.base) + delay;
  tween.duration = duration;
  // Built before the tween is moved away. It carries only the id, so it keeps working when the
  // tween changes lists or a vector reallocates.
  TweenHandle handle{tween.id};
  (updating_ ? added_ : active_).push_back(std::move(tween));
  return handle;
}

// The back curves pass blends outside [0, 1]: a fade from 0 to 1 with blend 1.088 writes 1.088, so
// setters must accept values beyond the two ends.
void Tweener::Write(Tween& tween, float blend) {
  if (tween.kind == TweenKind::Fade)
    tween.setFloat(tween.from.x + (tween.to.x - tween.from.x) * blend);
  else
    tween.setVec(Lerp(tween.from, tween.to, blend));
}

// Writes the stored end value instead of blending up to it, so no rounding is left in the final
// result.
void Tweener::WriteEnd(Tween& tween) {
  if (tween.kind == TweenKind::Fade)
    tween.setFloat(tween.to.x);
  else
    tween.setVec(tween.to);
}

void Tweener::Finish(Tween& tween) {
  // Cleared before the setter and the completion call run, so a stop made from either one no
  // longer matches this tween and cannot finish it a second time.
  tween.alive = false;
  WriteEnd(tween);
  if (tween.onComplete) {
    auto call = std::move(tween.onComplete);
    call();
  }
}

void Tweener::Update() {
  if (updating_) throw std::logic_error("Tweener::Update called from inside a completion call");
  UpdateScope scope(*this);
  // Indexes, not iterators: nothing is added to active_ until the scope ends.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    // This reference survives the callbacks below: new tweens go to added_ and Compact does
    // nothing until the scope ends, so active_ is not resized.
    Tween& tween = active_[i];
    // Stopped by a callback earlier in this pass, and not yet erased.
    if (!tween.alive) continue;
    double now = clock_.Now(tween.base);
    if (now + GameClock::kTimeEpsilon < tween.start) continue;  // still in its delay
    if (!tween.started) {
      tween.started = true;
      // Read once, on the first Update past the delay, so whatever moved the target during the
      // delay is taken into account.
      if (!tween.hasFrom) {
        if (tween.kind == TweenKind::Fade)
          tween.from.x = tween.getFloat();
        else
          tween.from = tween.getVec();
      }
    }
    // Counted from the planned start, not from the first Update after it. With start 1.0, duration
    // 0.5 and now 1.25, elapsed is 0.25 and the progress 0.5.
    double elapsed = now - tween.start;
    // A duration of 0 ends here on the first Update past the delay, which keeps it away from the
    // division below.
    if (elapsed + GameClock::kTimeEpsilon >= tween.duration) {
      Finish(tween);
      continue;
    }
    Write(tween, ApplyEase(tween.ease, static_cast<float>(elapsed / tween.duration)));
  }
}

template <class Match>
std::size_t Tweener::StopWhere(Match match, StopMode mode) {
  // Mark everything first and run completion calls after, so a call that starts a new tween
  // on the same target is not stopped by the stop that caused it.
  std::vector<std::function<void()>> calls;
  std::size_t stopped = 0;
  // Searching added_ too lets a tween started during the current Update be stopped before it has
  // run at all.
  for (auto* list : {&active_, &added_}) {
    for (Tween& tween : *list) {
      if (!tween.alive || !match(tween)) continue;
      tween.alive = false;
      ++stopped;
      if (mode == StopMode::JumpToEnd) {
        WriteEnd(tween);
        if (tween.onComplete) calls.push_back(std::move(tween.onComplete));
      }
    }
  }
  // Done before the calls, which may start tweens and so change the lists. Inside an Update this
  // does nothing, and the stopped tweens stay flagged until the scope ends.
  Compact();
  for (auto& call : calls) call();
  return stopped;
}

bool Tweener::Stop(TweenHandle handle, StopMode mode) {
  if (!handle) return false;
  // Ids are not reused, so at most one tween matches; a handle whose tween has already ended gives
  // false.
  return StopWhere([&](const Tween& t) { return t.id == handle.id; }, mode) > 0;
}

std::size_t Tweener::StopTarget(OwnerKey key, StopMode mode) {
  return StopWhere([&](const Tween& t) { return t.key == key; }, mode);
}

std::size_t Tweener::StopTarget(OwnerKey key, TweenKind kind, StopMode mode) {
  return StopWhere([&](const Tween& t) { return t.key == key && t.kind == kind; }, mode);
}

std::size_t Tweener::StopAll(StopMode mode) {
  // Tweens started by the completion calls of this stop keep running, as they are added after the
  // marking.
  return StopWhere([](const Tween&) { return true; }, mode);
}

void Tweener::Compact() {
  if (updating_) return;  // Update's loop holds indexes into active_
  std::erase_if(active_, [](const Tween& t) { return !t.alive; });
}

// An empty handle gives false without a test of its own, since ids start at 1.
bool Tweener::IsRunning(TweenHandle handle) const {
  for (auto* list : {&active_, &added_})
    for (const Tween& tween : *list)
      if (tween.alive && tween.id == handle.id) return true;
  return false;
}

bool Tweener::IsTweening(OwnerKey key) const {
  for (auto* list : {&active_, &added_})
    for (const Tween& tween : *list)
      if (tween.alive && tween.key == key) return true;
  return false;
}

// Counts flags instead of adding the list sizes, because ended tweens stay in the lists while
// Update runs.
std::size_t Tweener::RunningCount() const {
  std::size_t count = 0;
  for (auto* list : {&active_, &added_})
    for (const Tween& tween : *list) count += tween.alive ? 1 : 0;
  return count;
}

}  // namespace engine
