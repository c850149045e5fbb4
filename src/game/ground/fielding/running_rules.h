#pragma once
// The rules of running between the wickets: speeds, the cancel window, the out-of-ground
// test and which batsman a broken wicket dismisses.
#include <string>

namespace crease {

// 7 m/s, raised by the agility upgrade when the player's side bats. In a replay the last
// recorded run is run a little slower when it ended in a run-out (6.6) and a little faster
// otherwise (7.2), so the replayed run ends the same way.
float RunnerSpeed(bool playerBatting, float agilityFactor, bool replayLastRun = false,
                  bool ballEndedInRunOut = false);

// The Cancel button is offered only during the first half of a run: after an even number of
// completed runs while the facing batsman's z lies between 0 and 8.8, after an odd number
// while it lies between -8.8 and 0.
bool InCancelWindow(int runsCompleted, float batsmanZ);

// The runner is out of his ground when his two shoe edges and the bat edge are all strictly
// between the popping creases at -8.73 and 8.73.
bool IsBatsmanRunOut(float leftShoeZ, float rightShoeZ, float batEdgeZ);

// Which batsman a run-out at an end dismisses, judged by the half of the pitch the facing
// batsman (`batsman` figure) is in. End "w" is the keeper's, "b" the bowler's.
int RunOutScenario(char end, float batsmanZ, int strikerIndex, int nonStrikerIndex);

// One frame of a runner coming to a halt: speed x (100 - 70 dt) / 100; under 3 m/s he stops.
float ComeToHaltSpeed(float speed, float dt);

// The lanes a run is taken along, as scene markers. After an even number of runs the striker
// heads for "RHBStickerRunningSpot" and the non-striker for "RunnerNonStickerRunningSpot"
// (bowler on the left), its mirror (on the right) or "RHBNonStickerRunningSpot"; after an
// odd number the striker takes the runner's lane and the non-striker the batsman's.
struct LaneChoice {
  std::string strikerMarker;
  bool strikerMirrored = false;
  std::string nonStrikerMarker;
  bool nonStrikerMirrored = false;
};
LaneChoice RunningLanes(int runsCompleted, const std::string& bowlerSide);

// The computer's running decision for one frame.
struct ComputerRunView {
  bool ballPickedByFielder = false;
  float ballToReceiver = 1000;       // horizontal distance of the ball from the return's receiver
  bool edgeToKeeper = false;
  bool aiCancelRun = false;
  float secondsSinceShot = 0;
  float secondsUntilReturn = 1000;  // until the ball is back with a receiver (the batsman's read)
  float margin = 0;                 // the batsman's margin on a run (negative: he takes a risk)
  bool meetsInsideRing = false;     // a fielder is on his way to meet the ball inside the ring
};
enum class ComputerRunCall { None, Stop, Run };
ComputerRunCall LookForRunByComputerBatsman(const ComputerRunView& v);

// How long a run takes from standing at the crease: the lane (about 17.5 m) at 7 m/s and the
// start.
inline constexpr float kRunSeconds = 2.6f;
// Seconds a fielder needs from gathering the ball (pickup clip frame 7) to letting the throw
// go: the pickup clip on to frame 23 and the throw clip to its release at frame 7. He hurries
// the pickup (double speed) once the striker has left his ground, which is the case whenever
// a run is on; kGatherToReleaseUnhurried is the time when nobody was running at the gather.
inline constexpr float kGatherToReleaseSeconds = (23 - 7) * 0.04f / 2 + 7 * 0.04f;
inline constexpr float kGatherToReleaseUnhurried = (23 - 7) * 0.04f + 7 * 0.04f;
inline constexpr float kThrowSpeed = 24;
// From the throw's arrival to the broken wicket: the receiver starts his take when the ball is
// 6 clip frames away and breaks the wicket at frame 8 of it.
inline constexpr float kTakeToBreakSeconds = (8 - 6) * 0.04f;
// A ball pushed towards a fielder inside the ring is called on the stroke, the earliest at
// kEarlyCallSeconds, by the batsman's own margin but never with less than kEarlyCallMargin
// to spare: a call that early takes no risk. One hit into the deep is watched for a second
// first. kRingMeetDistance: how far from the bat the fielder meets it.
inline constexpr float kEarlyCallSeconds = 0.3f;
inline constexpr float kEarlyCallMargin = 0.0f;
inline constexpr float kRingMeetDistance = 30;

// A batsman's judgement of one more run: he goes when the ball will be back at the stumps
// later than he can make his ground, by his margin (negative for a batsman who takes a risk).
bool RunIsOn(float secondsUntilReturn, float margin);

}  // namespace crease
