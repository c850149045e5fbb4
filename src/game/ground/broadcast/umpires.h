#pragma once
// The two umpires as figures of the ground scene: "MainUmpire" at the bowler's end and
// "SideUmpire" at square leg, each with his clip player. They stand at their spots, signal
// and decide with the umpire clips, and keep the signals of the current ball so that tools
// and tests can read what was shown before the ball's report.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace crease {

// Every umpire clip the ground plays; the clip table must have them all.
inline constexpr std::array<const char*, 12> kUmpireClips = {
    "Out",          "Out2_New",       "NotOut",         "Crouch_toNotOut_New",
    "3rd Umpire_New", "WideBall_New", "NoBallFreeHit_New", "OutNoBallFreeHit_New",
    "ByesFour_New", "UmpireRun_New",  "IdleGetReady",   "Idle"};

// A signal or decision (what the umpire shows), as opposed to his idles and his run.
bool IsUmpireSignal(const std::string& clip);

// Where the main umpire stands for a bowler: at his spot, except that a spinner whose run-up
// passes over it (left-arm from "left", right-arm from "right") sends him back out of the way.
engine::Vec3 MainUmpireSpotForBowler(const std::string& bowlerType, bool rightArm, const std::string& bowlerSide,
                                     const engine::Vec3& initPosition);

class UmpireFigure {
 public:
  // SceneError when the figure or its shadow reference is missing.
  UmpireFigure(engine::Scene& scene, const engine::ClipTable& clips, const std::string& name);

  engine::SceneObject& object() const { return *object_; }
  engine::Animator& animator() { return animator_; }
  // Where he stands at the start of a ball, and which way he faces there.
  const engine::Vec3& start() const { return start_; }
  float startHeading() const { return startHeading_; }
  void SetStart(const engine::Vec3& spot, float heading);
  // Back to his spot, facing his way, unmirrored.
  void ToStart();
  // The clip he was last asked to play ("" before the first).
  const std::string& clip() const { return clip_; }
  void Play(const std::string& clip, float speed = 1, float crossFade = 0);

 private:
  engine::SceneObject* object_;
  engine::Animator animator_;
  engine::Vec3 start_;
  float startHeading_ = 0;
  std::string clip_;
};

class Umpires {
 public:
  // SceneError for a missing figure, AnimationError for a missing umpire clip.
  Umpires(engine::Scene& scene, const engine::ClipTable& clips);

  UmpireFigure& main() { return main_; }
  UmpireFigure& side() { return side_; }
  const UmpireFigure& main() const { return main_; }
  const UmpireFigure& side() const { return side_; }

  // A new ball: both at their spots playing "Idle"; the signals are cleared.
  void ResetForBall();
  // The clip on either umpire; a signal or decision is also recorded for the ball.
  void PlayMain(const std::string& clip, float speed = 1, float crossFade = 0);
  void PlaySide(const std::string& clip, float speed = 1, float crossFade = 0);
  const std::vector<std::string>& signals() const { return signals_; }
  // The main umpire has moved out of the runners' way on this ball.
  bool mainUmpireMoved = false;

  void Update(float dt);

 private:
  UmpireFigure main_, side_;
  std::vector<std::string> signals_;
};

}  // namespace crease
