#pragma once
// The figures' pose set: every clip the game plays belongs to a family (run-up, stroke,
// chase, dive, umpire's signal...), and each family is a few key poses over the clip's
// normalised time, interpolated. The figures are drawn from these joint angles; the stroke
// clips add their bat path on top (figure_model.h). No OpenGL here, so it is tested headless.
#include <array>
#include <string_view>

namespace engine {
struct Clip;
}

namespace desktop {

enum class PoseFamily {
  Default,  // a clip the table does not know: a plain standing pose
  Stand,
  Walk,
  Run,
  RunIn,  // running the bat in and grounding it
  Ready,  // a fielder walking in or waiting, hands ready
  SlipReady,
  KeeperCrouch,
  KeeperTake,
  Stumping,
  Dive,
  CatchLow,
  CatchHip,
  CatchChest,
  CatchHigh,
  CatchSide,
  CatchAppeal,
  DiveAppeal,
  PickUp,
  Throw,
  Appeal,
  Celebrate,
  WarmUp,
  Arrange,  // the captain pointing fielders to their places
  RunUpFast,
  RunUpMedium,
  RunUpSpin,
  FollowThrough,
  BowlerAppeal,
  Stance,
  StepForward,
  StepBack,
  Leave,
  Defence,
  Stroke,
  BatCelebration,
  UmpireOut,
  UmpireNotOut,
  UmpireThird,
  UmpireWide,
  UmpireNoBall,
  UmpireFour,
  StumpsBroken,  // a clip of the stumps themselves: the bails fly
  kCount,
};

const char* FamilyName(PoseFamily family);

struct ClipFamily {
  PoseFamily family = PoseFamily::Default;
  bool mirrored = false;  // the left-hand version of a right-hand family
};
ClipFamily FamilyOf(std::string_view clip);

// Joint angles in degrees and the pelvis offsets in metres, in the figure's own frame: +z is
// where he faces, +x his right, +y up. Shoulders: pitch swings the arm forward (180 straight
// up), roll swings it out to the side; elbows bend the forearm forward. Hips: pitch swings
// the thigh forward, roll out; knees bend the shin back.
struct Pose {
  float pelvisY = 0.95f, pelvisX = 0, pelvisZ = 0;
  float bodyYaw = 0, bodyRoll = 0, bodyPitch = 0;  // the whole figure (a dive lies him down)
  float lean = 0, twist = 0, head = 0;             // upper body forward, turned; head nod
  float lShoulderPitch = 5, lShoulderRoll = 8, lElbow = 10;
  float rShoulderPitch = 5, rShoulderRoll = 8, rElbow = 10;
  float lHipPitch = 0, lHipRoll = 3, lKnee = 0;
  float rHipPitch = 0, rHipRoll = 3, rKnee = 0;

  static constexpr int kValues = 21;
  float* values() { return &pelvisY; }
  const float* values() const { return &pelvisY; }
};
static_assert(sizeof(Pose) == Pose::kValues * sizeof(float));

Pose Lerp(const Pose& a, const Pose& b, float t);
// Left and right swapped, sideways turns reversed.
Pose Mirror(const Pose& p);

// The pose of a family at a normalised time (0 to 1; looping families wrap). `release` is
// where in the clip the ball leaves the bowler's hand (run-up families only).
Pose SamplePose(PoseFamily family, float normalizedTime, float release = -1);
// The pose of a clip at a normalised time, its family's release point taken from the clip's
// "ReleaseTheBall" event.
Pose PoseForClip(const engine::Clip& clip, float normalizedTime);

}  // namespace desktop
