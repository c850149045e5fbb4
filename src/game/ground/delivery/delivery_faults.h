#pragma once
// The two delivery faults, the wide and the overstepping no-ball, and the bowler's side of
// the wicket, which fixes the line every delivery starts from.
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/random.h"

namespace crease {

// The striker's three foot and leg points, in the order that breaks ties.
struct StrikerEdges {
  engine::Vec3 leftShoeBackEdge, rightShoeBackEdge, leftLegEdge;
};

// For "right" the point with the greatest x, for "left" the smallest; ties go to the earlier.
engine::Vec3 getMaxMinPoint(const StrikerEdges& edges, const std::string& side);

struct WideLines {
  float lo = 0, hi = 0;  // the ball must pass strictly between them
};

// The wide lines for the striker standing at x = strikerX.
WideLines FindWideLines(bool rightHanded, float strikerX, float creaseX, float rhbMinWideLimitX,
                        float lhbMaxWideLimitX, const StrikerEdges& edges);
bool IsWideAt(const WideLines& lines, float ballX);

// The player's speed arrow beyond this local x oversteps.
inline constexpr float kOverstepArrowX = 40.0f;
bool ArrowOversteps(float arrowX);
// The extra forward step of an overstepping bowler's landing, in [0.25, 0.29).
float DrawHeelPosForNoBall(engine::Random& random);

// The front-foot frame of the run-up clip by bowler kind: 78 fast, 156 medium and spin.
int FrontFootFrame(const std::string& bowlerType);

// Where the release point, the bowler and the bowler's-end fielder stand for a side and arm.
struct SidePlacement {
  float releaseX = 0;
  float bowlerX = 0;
  float fielderX = 0, fielderZ = 0;
};
SidePlacement PlacementForSide(const std::string& bowlerSide, bool rightArm,
                               const std::string& bowlerType);

// The computer bowler changes side after two boundaries in a row in the over.
bool ComputerShouldChangeSide(int ballsInOver, const std::vector<std::string>& ballUpdate);

// The strip text for a player's side change.
std::string SideChangeText(bool rightArm, const std::string& newSide);

}  // namespace crease
