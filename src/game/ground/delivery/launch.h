#pragma once
// The launch of a hit ball when the bat meets it: direction, edges, carry to the first
// bounce, ground speed and the arc that leaves the bat at the meeting height.
#include <string>

#include "engine/random.h"

namespace crease {

struct LaunchInput {
  std::string stroke;
  bool squareLegGlance = false;
  bool powerShot = false;         // lofted
  bool userBats = false;          // the player's team bats (u = 1)
  float controlFactor = 0;
  float powerFactor = 0;
  bool confidenceRule = false;    // batsman-confidence rule in force
  float confidence = 0;           // the striker's ConfidenceVal
  bool hard = false;              // difficulty "hard"
  bool topEdge = false;           // ground setting
  bool rightHanded = true;
  bool replay = false;
  float ballBatMeetingHeight = 0.3f;
  float deliveryAngle = 90;       // direction of the ball before the stroke
  float offsideGap = 0;           // how far the ball is outside the striker's x on his off side
  float strikerToSpot = 0;        // horizontal distance from the striker to the bowling spot
  bool spinBowler = false;        // a slow turning ball finds the edge less often than pace
  float toKeeper = 12;            // horizontal distance from the meeting point to the keeper
  // The batsman's ability against the bowler's, -1 to 1 (0 when they are matched): a better
  // batsman hits straighter and farther and edges less.
  float matchup = 0;
};

struct Launch {
  float ballAngle = 0;
  float horizontalSpeed = 0;
  float ballProjectileAngle = 270;
  float ballProjectileAnglePerSecond = 0;
  float ballProjectileHeight = 0;
  float ballTimingFirstBounceDistance = 0;  // carry D
  bool slipShot = false;
  bool edgeCatch = false;
  bool ballToFineLeg = false;
  bool lofted = false;
};

// A ball met this far outside the striker's x on his off side can be edged by an off-side
// stroke; the edge leaves this many degrees wider than the ball's line.
inline constexpr float kThinEdgeGap = 0.7f;
inline constexpr float kThinEdgeTurnMin = 1.5f, kThinEdgeTurnMax = 7.5f;
// A thin edge's carry as a share of the distance to the keeper.
inline constexpr float kThinEdgeCarryMin = 0.85f, kThinEdgeCarryMax = 1.4f;

// The off-side ground strokes that reach for the ball and can take a thin edge to the keeper.
bool IsEdgingStroke(const std::string& stroke);
bool IsDefenceStroke(const std::string& stroke);
// The direction of a right-hander's stroke (before scatter); false when the stroke keeps the
// direction the ball had.
bool StrokeBaseDirection(const std::string& stroke, bool squareLegGlance, float& base,
                         float& scatter);
// A left-hander's direction: h -> (180 - h + 360) mod 360.
float MirrorForLeftHander(float h);

Launch BallTiming(const LaunchInput& in, engine::Random& random);

}  // namespace crease
