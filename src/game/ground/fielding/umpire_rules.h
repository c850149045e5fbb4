#pragma once
// The umpires' and cameras' rules: the random views of the main umpire, which fielders hide
// behind the square-leg umpire, which side camera follows a hit, the run-out calls that go to
// the third umpire and the replay's turn rate on the boundary.
#include <string>

#include "engine/math/vec3.h"
#include "engine/random.h"

namespace crease {

struct CameraPose {
  engine::Vec3 position;
  engine::Vec3 rotation;  // pitch, heading, roll in degrees
  float fieldOfView = 45;
};
// The seven views of the main umpire (index 0-6).
const CameraPose& UmpireView(int view);
// The view for a draw r in 0..6: views 0 and 1 are blocked by a batsman standing beyond
// z = -10, and view 6 is used instead.
int ChooseUmpireView(int r, float batsmanZ, float runnerZ);
// Views 0-5 rise by 0.2 over 2 s; view 6 stays.
inline bool UmpireViewRises(int view) { return view != 6; }

// Hidden while the square-leg umpire is shown: fielders nearer than 4 m to him.
bool HiddenBySquareLegUmpire(const engine::Vec3& fielder, const engine::Vec3& umpire);

// The left side camera follows hits heading between 90 and 270 (inclusive), else the right.
bool LeftSideCameraFollows(float ballAngle);
// A side camera 25 to 90 m from the ball (ends excluded) narrows to 55 - d/2; otherwise its
// field of view stays as it is.
float SideCameraFieldOfView(float distanceToBall, float current);

// The closeness of a run-out call at the bowler's end, by the z of the striker's bat edge.
struct RunOutCall {
  bool tight = false;       // 4 < |z| < 10.8
  bool veryTight = false;   // 8.4 < |z| < 9
};
RunOutCall IsTightRunoutCall(float batEdgeZ);
// A tight call on a normal ball, outside online multiplayer, goes to the third umpire.
bool RefersRunOut(bool tightRunoutCall, bool overStepBall, bool isLineFreeHitBallCompleted,
                  int playModeSelected);
// The decision-pending picture stays 4 s on a very tight call, else 2 s.
inline float ThirdUmpirePendingSeconds(bool veryTight) { return veryTight ? 4.0f : 2.0f; }

// Degrees per second the replay target turns once the ball is on the boundary: one of
// -15, -5, 5, 15, 25; never 0.
float DrawReplayBoundaryTurnRate(engine::Random& random);

// The mainCamera's default pose and the named camera positions of a ball.
CameraPose MainCameraDefaultPose();
inline constexpr engine::Vec3 mainCameraZoomOutPosition{0, 6.8f, -60};
inline constexpr engine::Vec3 fastBowlerZoomOutPosition{0, 6.8f, -68};
inline constexpr engine::Vec3 mainCameraZoomInPosition{0, 6.8f, -45};
inline constexpr float outOfPitchZPos = 10.5f;
inline constexpr float topDownViewZoomingSecs = 0.8f;

}  // namespace crease
