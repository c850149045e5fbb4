/*
 * Places the two umpires, plays their clips and records what they signal. Each UmpireFigure owns
 * its spot and animator, while Umpires adds the record shared by both, in the order the clips were
 * played. Only PlayMain and PlaySide write to that record; a clip started directly on a figure
 * leaves no trace there.
 */
#include "game/ground/broadcast/umpires.h"

#include <algorithm>

namespace crease {

bool IsUmpireSignal(const std::string& clip) {
  // Everything outside these three names counts as a signal, so a new idle or movement clip must
  // be added here to stay out of the record.
  return clip != "Idle" && clip != "IdleGetReady" && clip != "UmpireRun_New";
}

engine::Vec3 MainUmpireSpotForBowler(const std::string& bowlerType, bool rightArm, const std::string& bowlerSide,
                                     const engine::Vec3& initPosition) {
  if (bowlerType != "spin") return initPosition;
  // Arm and side match when both tests agree: a left-armer from "left" gives false == false, which
  // is true. Any side other than "right" is treated as left.
  const bool inTheRunUp = rightArm == (bowlerSide == "right");
  return inTheRunUp ? engine::Vec3{0.037f, 0, -19.5f} : initPosition;
}

UmpireFigure::UmpireFigure(engine::Scene& scene, const engine::ClipTable& clips, const std::string& name)
    : object_(&scene.Require(name)), animator_(clips, name) {
  object_->Require("metarig/hips/ShadowRef");
  start_ = object_->Position();
  startHeading_ = object_->EulerAngles().y;
}

void UmpireFigure::SetStart(const engine::Vec3& spot, float heading) {
  start_ = spot;
  startHeading_ = heading;
}

void UmpireFigure::ToStart() {
  object_->SetPosition(start_);
  object_->SetEulerAngles({0, startHeading_, 0});
  object_->SetLocalScale({1, 1, 1});
}

void UmpireFigure::Play(const std::string& clip, float speed, float crossFade) {
  if (crossFade > 0) animator_.CrossFade(clip, crossFade);
  else animator_.Play(clip);
  // Speed is set after the clip starts and on every call, so a speed left from an earlier play
  // does not carry over.
  animator_.SetSpeed(clip, speed);
  clip_ = clip;
}

Umpires::Umpires(engine::Scene& scene, const engine::ClipTable& clips)
    : main_(scene, clips, "MainUmpire"), side_(scene, clips, "SideUmpire") {
  for (const char* clip : kUmpireClips)
    if (clips.IndexOf(clip) < 0) throw engine::AnimationError(std::string("umpire clip '") + clip + "' is missing");
}

void Umpires::ResetForBall() {
  signals_.clear();
  mainUmpireMoved = false;
  for (UmpireFigure* u : {&main_, &side_}) {
    u->ToStart();
    u->Play("Idle");
  }
}

void Umpires::PlayMain(const std::string& clip, float speed, float crossFade) {
  main_.Play(clip, speed, crossFade);
  if (IsUmpireSignal(clip)) signals_.push_back(clip);
}

void Umpires::PlaySide(const std::string& clip, float speed, float crossFade) {
  side_.Play(clip, speed, crossFade);
  if (IsUmpireSignal(clip)) signals_.push_back(clip);
}

void Umpires::Update(float dt) {
  main_.animator().Update(dt);
  side_.animator().Update(dt);
}

}  // namespace crease
