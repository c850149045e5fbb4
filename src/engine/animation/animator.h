#pragma once
// The clip player of one figure. One clip is current; a cross-fade blends the current clip in
// while the others fade out over the same time (weights always add up to 1). Clips wait in a
// queue to start when the current one reaches its end. Each clip keeps its own time and speed
// on this figure; a negative speed plays it backwards.
//
// Starting a clip (Play, CrossFade) begins it at its start (its end when its speed is
// negative) unless it is playing already, in which case it goes on from where it is; so
// calling CrossFade every frame keeps one smooth clip. Setting the time of a clip that is not
// playing makes its next start begin there.
//
// Events fire once each time the playhead of the current clip crosses their frame, in either
// direction, during Update; the frame a clip starts on counts as crossed, and so does the
// frame a seek lands on, but frames jumped over by a seek do not. Clips fading out keep
// moving but fire nothing. An unknown clip name is an AnimationError naming the clip.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_table.h"

namespace engine {

class Animator {
 public:
  using EventHandler = std::function<void(const Clip&, const ClipEvent&)>;

  // The table must outlive the animator. `figure` names it in error messages.
  explicit Animator(const ClipTable& clips, std::string figure = "figure");

  void Play(std::string_view clip);
  void CrossFade(std::string_view clip, float seconds);
  // Starts at once when nothing is playing (or the current clip has reached its end).
  void PlayQueued(std::string_view clip);
  void Stop();
  // Back to how it was made: nothing playing or queued, every clip at its start at speed 1.
  void Reset();
  // Advances by dt seconds of game time (dt <= 0 does nothing), then calls the event
  // handler for each event crossed, in order.
  void Update(float dt);
  void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }

  // The current clip: null before anything plays and after Stop. A clip that ran to its end
  // stays current (holding its last pose) but no longer plays.
  const Clip* CurrentClip() const { return current_ < 0 ? nullptr : &table_.clip(current_); }
  std::string_view CurrentClipName() const;
  bool IsPlaying() const;
  // The clip is current and running, or still fading out.
  bool IsPlaying(std::string_view clip) const;
  float Weight(std::string_view clip) const;
  size_t QueuedCount() const { return queue_.size(); }

  float Length(std::string_view clip) const;
  float Time(std::string_view clip) const;
  void SetTime(std::string_view clip, float seconds);
  float NormalizedTime(std::string_view clip) const;
  void SetNormalizedTime(std::string_view clip, float fraction);
  float Speed(std::string_view clip) const;
  void SetSpeed(std::string_view clip, float speed);

  // The same for the current clip (0 when there is none; setting then does nothing).
  float Length() const;
  float Time() const;
  void SetTime(float seconds);
  float NormalizedTime() const;
  void SetNormalizedTime(float fraction);
  float Speed() const;
  void SetSpeed(float speed);

  // The named track of the current clip at its time; false when it has none.
  bool SampleTrack(std::string_view track, Vec3& out) const;

 private:
  struct State {
    float time = 0;
    float speed = 1;
    bool startHere = false;  // the next start begins at `time`
  };
  struct Fading {
    int clip;
    float startWeight;
  };
  static constexpr int kMaxFading = 4;

  int Index(std::string_view clip) const;
  int FadingSlot(int clip) const;
  float Progress() const;
  float WeightOf(int clip) const;
  void Begin(int clip, float fadeSeconds);
  void Restart(int clip);
  void AdvanceCurrent(float dt);
  void AdvanceFading(float dt);
  void Cross(const Clip& clip, float from, float to, bool includeFrom);

  const ClipTable& table_;
  std::string figure_;
  std::vector<State> states_;
  int current_ = -1;
  bool running_ = false;
  bool includeStart_ = false;  // the current playhead's position has not been crossed yet
  float currentStartWeight_ = 1;
  Fading fading_[kMaxFading] = {};
  int fadingCount_ = 0;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  std::vector<int> queue_;
  std::vector<std::pair<const Clip*, const ClipEvent*>> crossed_;
  EventHandler handler_;
};

}  // namespace engine
