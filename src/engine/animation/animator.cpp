/*
 * Plays one current clip while a limited number of earlier ones fade out beside it. Play,
 * CrossFade and PlayQueued choose the clip; Update moves the fading clips, then the current one,
 * and hands the events passed to the handler last. Each clip has its own State, so its time and
 * speed outlast its turn as the current one. Weights are computed from the start weights and the
 * fade's progress, and includeStart_ tells whether an event exactly at the current time is still
 * to fire.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

Animator::Animator(const ClipTable& clips, std::string figure)
    : table_(clips), figure_(std::move(figure)), states_(clips.size()) {
  queue_.reserve(4);
  crossed_.reserve(8);
}

// Callers look the name up before they change anything, so an unknown clip throws and leaves the
// animator as it was.
int Animator::Index(std::string_view clip) const {
  const int i = table_.IndexOf(clip);
  if (i < 0)
    throw AnimationError(figure_ + ": unknown clip '" + std::string(clip) + "'");
  return i;
}

int Animator::FadingSlot(int clip) const {
  for (int i = 0; i < fadingCount_; ++i)
    if (fading_[i].clip == clip) return i;
  return -1;
}

// Without a fade this is 1, which gives the current clip its full weight.
float Animator::Progress() const {
  return fadeDuration_ > 0 ? std::min(1.0f, fadeElapsed_ / fadeDuration_) : 1.0f;
}

// The weights keep adding up to 1 during a fade: halfway through, a current clip that started at
// 0.25 is at 0.625 and a fading one that started at 0.75 is at 0.375.
float Animator::WeightOf(int clip) const {
  const float p = Progress();
  if (clip == current_) return currentStartWeight_ + (1 - currentStartWeight_) * p;
  const int slot = FadingSlot(clip);
  return slot < 0 ? 0.0f : fading_[slot].startWeight * (1 - p);
}

// A clip played backwards starts from its end. A time set while the clip was not showing
// (startHere) is used instead, once only.
void Animator::Restart(int clip) {
  State& s = states_[clip];
  if (!s.startHere) s.time = s.speed < 0 ? table_.clip(clip).length : 0;
  s.startHere = false;
  includeStart_ = true;
}

// A clip that is already running is not restarted: a cross-fade to it changes nothing, and a plain
// Play only ends the other fades.
void Animator::Begin(int clip, float fadeSeconds) {
  if (clip == current_ && running_) {
    if (fadeSeconds <= 0) {  // a plain Play stops whatever was still fading out
      fadingCount_ = 0;
      currentStartWeight_ = 1;
      fadeDuration_ = 0;
    }
    return;
  }
  // Looked up before the fading list is rewritten below; the choice between going on and
  // restarting at the end depends on it.
  const int slot = FadingSlot(clip);
  if (fadeSeconds > 0 && current_ >= 0) {
    // Everything showing now fades out from the weight it has at this moment.
    Fading next[kMaxFading + 1];
    int count = 0;
    float targetWeight = 0;
    for (int i = 0; i < fadingCount_; ++i) {
      const float w = WeightOf(fading_[i].clip);
      // A clip called back while fading out takes up its present weight, so the pose does not
      // jump.
      if (fading_[i].clip == clip) targetWeight = w;
      else if (w > 0) next[count++] = {fading_[i].clip, w};
    }
    // WeightOf reads current_, the fading list and the fade's clock, so every weight has to be
    // taken before those are overwritten below.
    if (current_ != clip) next[count++] = {current_, WeightOf(current_)};
    else targetWeight = WeightOf(current_);
    while (count > kMaxFading) {  // the faintest one goes at once; the new clip takes its share
      int faintest = 0;
      for (int i = 1; i < count; ++i)
        if (next[i].startWeight < next[faintest].startWeight) faintest = i;
      targetWeight += next[faintest].startWeight;
      next[faintest] = next[--count];
    }
    std::copy(next, next + count, fading_);
    fadingCount_ = count;
    currentStartWeight_ = targetWeight;
    fadeElapsed_ = 0;
    fadeDuration_ = fadeSeconds;
  } else {
    fadingCount_ = 0;
    currentStartWeight_ = 1;
    fadeDuration_ = 0;
  }
  // A clip that was still fading out goes on from where it stands, and an event exactly at that
  // time is not fired.
  const bool stillMoving = slot >= 0;
  current_ = clip;
  running_ = true;
  if (stillMoving) includeStart_ = false;
  else Restart(clip);
}

void Animator::Play(std::string_view clip) {
  const int i = Index(clip);
  queue_.clear();
  Begin(i, 0);
}

void Animator::CrossFade(std::string_view clip, float seconds) {
  const int i = Index(clip);
  queue_.clear();
  // A length that is not finite, zero or negative acts as a plain Play.
  Begin(i, std::isfinite(seconds) ? seconds : 0);
}

// Starts the clip at once when nothing runs or a Clamp clip already holds its end. Otherwise it
// waits for the current clip to reach its end, which for a loop is the end of the present round.
void Animator::PlayQueued(std::string_view clip) {
  const int i = Index(clip);
  const bool idle = current_ < 0 || !running_;
  bool atEnd = false;
  if (!idle) {
    const State& s = states_[current_];
    const Clip& c = table_.clip(current_);
    atEnd = c.wrap == WrapMode::Clamp &&
            ((s.speed > 0 && s.time >= c.length) || (s.speed < 0 && s.time <= 0));
  }
  if (idle || atEnd) {
    fadingCount_ = 0;
    currentStartWeight_ = 1;
    fadeDuration_ = 0;
    current_ = i;
    running_ = true;
    Restart(i);
    return;
  }
  queue_.push_back(i);
}

void Animator::Stop() {
  // The clips that were showing are rewound but keep their speed; Reset goes further and puts
  // every clip's state back to its defaults.
  if (current_ >= 0) states_[current_] = {0, states_[current_].speed, false};
  for (int i = 0; i < fadingCount_; ++i) states_[fading_[i].clip].time = 0;
  current_ = -1;
  running_ = false;
  fadingCount_ = 0;
  currentStartWeight_ = 1;
  fadeDuration_ = 0;
  queue_.clear();
}

void Animator::Reset() {
  Stop();
  for (State& s : states_) s = {};
  includeStart_ = false;
  fadeElapsed_ = 0;
}

void Animator::Update(float dt) {
  // Written as a negation so that a NaN step is turned away as well.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  crossed_.clear();
  AdvanceFading(dt);
  if (current_ >= 0 && running_) AdvanceCurrent(dt);
  // The handler runs after all clips have moved, so it sees their final times and may start
  // another clip. It must not call Update, which would clear the list being walked here.
  if (handler_)
    for (const auto& [clip, event] : crossed_) handler_(*clip, *event);
}

// Fading clips keep moving but fire no events. When the fade is over they are dropped with their
// time left as it is, and Restart sets it again when they are next played.
void Animator::AdvanceFading(float dt) {
  if (fadingCount_ == 0) return;
  fadeElapsed_ += dt;
  if (fadeElapsed_ >= fadeDuration_) {
    fadingCount_ = 0;
    currentStartWeight_ = 1;
    fadeDuration_ = 0;
    return;
  }
  for (int i = 0; i < fadingCount_; ++i) {
    State& s = states_[fading_[i].clip];
    const Clip& c = table_.clip(fading_[i].clip);
    s.time += dt * s.speed;
    if (c.wrap == WrapMode::Loop) {
      s.time = std::fmod(s.time, c.length);
      // fmod keeps the sign, so a clip of length 2 played backwards to -0.5 continues at 1.5.
      if (s.time < 0) s.time += c.length;
    } else {
      s.time = std::clamp(s.time, 0.0f, c.length);
    }
  }
}

// The start is left out unless asked for and the end is included, so an event at 0.5 fires once
// when one step ends at 0.5 and the next begins there. Backwards the list is walked from its end,
// giving the events in the order they are passed.
void Animator::Cross(const Clip& clip, float from, float to, bool includeFrom) {
  if (to >= from) {
    for (const ClipEvent& e : clip.events)
      if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to)
        crossed_.emplace_back(&clip, &e);
  } else {
    for (auto e = clip.events.rbegin(); e != clip.events.rend(); ++e)
      if ((e->time < from || (includeFrom && e->time == from)) && e->time >= to)
        crossed_.emplace_back(&clip, &*e);
  }
}

void Animator::AdvanceCurrent(float dt) {
  float remaining = dt;  // seconds of play still to run
  // A bounded number of passes: a huge step through a short loop drops what is left.
  for (int pass = 0; pass < 64 && current_ >= 0 && running_; ++pass) {
    State& s = states_[current_];
    const Clip& clip = table_.clip(current_);
    // At speed 0 the clip stands still, and anything queued waits until a speed is set.
    if (s.speed == 0) break;
    const bool forward = s.speed > 0;
    const float end = forward ? clip.length : 0;
    const bool atEnd = forward ? s.time >= end : s.time <= end;
    if (!atEnd) {
      const float target = s.time + remaining * s.speed;
      const bool reaches = forward ? target >= end : target <= end;
      const float to = reaches ? end : target;
      Cross(clip, s.time, to, includeStart_);
      includeStart_ = false;
      if (!reaches) {
        s.time = target;
        break;
      }
      // Only the time needed to reach the end is spent: at 0.8 of a clip of length 1 with speed 2,
      // a step of 0.5 uses 0.1 and leaves 0.4 for the next round or the queued clip. Backwards
      // both the distance and the speed are negative, so the quotient stays positive.
      remaining = std::max(0.0f, remaining - (end - s.time) / s.speed);
      s.time = end;
    } else if (includeStart_) {  // started or seeked right onto its end
      Cross(clip, s.time, s.time, true);
      includeStart_ = false;
    }
    // At the end: the queue goes first, then the clip's own wrap.
    if (!queue_.empty()) {
      const int next = queue_.front();
      queue_.erase(queue_.begin());
      fadingCount_ = 0;
      currentStartWeight_ = 1;
      fadeDuration_ = 0;
      current_ = next;
      Restart(next);
      continue;
    }
    if (clip.wrap == WrapMode::Loop) {
      if (remaining <= 0) break;  // wraps on the next update, firing the start frame then
      s.time = forward ? 0 : clip.length;
      includeStart_ = true;
      continue;
    }
    // The clip stays current after it has run out, so its name, time and track can still be read
    // while IsPlaying() turns false.
    if (clip.wrap == WrapMode::Once) running_ = false;
    break;  // Clamp holds its end and stays current
  }
}

std::string_view Animator::CurrentClipName() const {
  return current_ < 0 ? std::string_view{} : std::string_view(table_.clip(current_).name);
}

// Clips that are fading out count as playing too, so this can be true after the current clip has
// run out.
bool Animator::IsPlaying() const { return (current_ >= 0 && running_) || fadingCount_ > 0; }

bool Animator::IsPlaying(std::string_view clip) const {
  const int i = Index(clip);
  return (i == current_ && running_) || FadingSlot(i) >= 0;
}

float Animator::Weight(std::string_view clip) const {
  const int i = Index(clip);
  return (i == current_ || FadingSlot(i) >= 0) ? WeightOf(i) : 0.0f;
}

float Animator::Length(std::string_view clip) const { return table_.clip(Index(clip)).length; }
float Animator::Time(std::string_view clip) const { return states_[Index(clip)].time; }

void Animator::SetTime(std::string_view clip, float seconds) {
  const int i = Index(clip);
  if (!std::isfinite(seconds)) throw AnimationError(figure_ + ": clip time must be a number");
  const Clip& c = table_.clip(i);
  State& s = states_[i];
  // A loop wraps: with length 2 a time of 5 becomes 1 and -0.5 becomes 1.5, while exactly 2 stays
  // at the end. Other clips are clamped.
  if (c.wrap == WrapMode::Loop && (seconds < 0 || seconds > c.length)) {
    seconds = std::fmod(seconds, c.length);
    if (seconds < 0) seconds += c.length;
  }
  s.time = std::clamp(seconds, 0.0f, c.length);
  // For the running clip an event exactly at the new time fires on the next update. A clip that is
  // not showing starts from this time when next played, and a fading one simply jumps.
  if (i == current_ && running_) includeStart_ = true;
  else if (FadingSlot(i) < 0) s.startHere = true;
}

float Animator::NormalizedTime(std::string_view clip) const {
  const int i = Index(clip);
  return states_[i].time / table_.clip(i).length;
}

void Animator::SetNormalizedTime(std::string_view clip, float fraction) {
  SetTime(clip, fraction * Length(clip));
}

float Animator::Speed(std::string_view clip) const { return states_[Index(clip)].speed; }

void Animator::SetSpeed(std::string_view clip, float speed) {
  const int i = Index(clip);
  if (!std::isfinite(speed)) throw AnimationError(figure_ + ": clip speed must be a number");
  states_[i].speed = speed;
}

float Animator::Length() const { return current_ < 0 ? 0 : table_.clip(current_).length; }
float Animator::Time() const { return current_ < 0 ? 0 : states_[current_].time; }
float Animator::NormalizedTime() const {
  return current_ < 0 ? 0 : states_[current_].time / table_.clip(current_).length;
}
float Animator::Speed() const { return current_ < 0 ? 0 : states_[current_].speed; }

// The forms without a name act on the current clip; when there is none they log a warning and
// change nothing.
void Animator::SetTime(float seconds) {
  if (current_ < 0) return log::Warn(figure_ + ": no clip to set the time of");
  SetTime(table_.clip(current_).name, seconds);
}
void Animator::SetNormalizedTime(float fraction) {
  if (current_ < 0) return log::Warn(figure_ + ": no clip to set the time of");
  SetNormalizedTime(table_.clip(current_).name, fraction);
}
void Animator::SetSpeed(float speed) {
  if (current_ < 0) return log::Warn(figure_ + ": no clip to set the speed of");
  SetSpeed(table_.clip(current_).name, speed);
}

// Samples the current clip alone, without blending in the fading ones. When it returns false `out`
// is left untouched.
bool Animator::SampleTrack(std::string_view track, Vec3& out) const {
  if (current_ < 0) return false;
  const ClipTrack* t = table_.clip(current_).FindTrack(track);
  if (!t) return false;
  out = t->Sample(states_[current_].time);
  return true;
}

}  // namespace engine
