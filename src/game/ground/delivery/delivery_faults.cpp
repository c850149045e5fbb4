/*
 * Works out the geometry and chance behind a delivery's start and faults: where the wide lines lie
 * for this striker, how far an overstep lands, and where the release point, bowler and fielder
 * stand. The functions keep no state of their own; callers pass everything in, including the
 * random source, and FindWideLines yields the pair that IsWideAt tests. Strings are matched
 * exactly, and an unrecognised one falls to the last case.
 */
#include "game/ground/delivery/delivery_faults.h"

namespace crease {

engine::Vec3 getMaxMinPoint(const StrikerEdges& e, const std::string& side) {
  const engine::Vec3 points[3] = {e.leftShoeBackEdge, e.rightShoeBackEdge, e.leftLegEdge};
  engine::Vec3 best = points[0];
  for (int i = 1; i < 3; ++i) {
    if (side == "right" ? points[i].x > best.x : points[i].x < best.x) best = points[i];
  }
  return best;
}

WideLines FindWideLines(bool rightHanded, float strikerX, float creaseX, float rhbMinWideLimitX,
                        float lhbMaxWideLimitX, const StrikerEdges& edges) {
  WideLines w;
  if (rightHanded) {
    w.lo = rhbMinWideLimitX;
    // A right-hander's upper line moves with his body once he stands at x 0 or beyond: edges at
    // 0.2, 0.35 and 0.3 give 0.35. Otherwise it is fixed, 0.18 past creaseX.
    w.hi = strikerX >= 0 ? getMaxMinPoint(edges, "right").x : creaseX + 0.18f;
  } else {
    w.hi = lhbMaxWideLimitX;
    w.lo = strikerX < 0 ? getMaxMinPoint(edges, "left").x : creaseX - 0.18f;
  }
  return w;
}

bool IsWideAt(const WideLines& lines, float ballX) { return !(lines.lo < ballX && ballX < lines.hi); }

bool ArrowOversteps(float arrowX) { return arrowX > kOverstepArrowX; }

float DrawHeelPosForNoBall(engine::Random& random) { return random.Range(0.25f, 0.29f); }

int FrontFootFrame(const std::string& bowlerType) { return bowlerType == "fast" ? 78 : 156; }

SidePlacement PlacementForSide(const std::string& side, bool rightArm, const std::string& type) {
  // Picks the column: a right-arm spinner from the right takes the third, releasing at 0.91 and
  // standing at 0.23.
  const int k = type == "fast" ? 0 : type == "medium" ? 1 : 2;
  struct Row {
    float release;
    float bowler[3];
    float fielder[3][2];
  };
  static const Row kLeftRight = {-0.7f, {-0.6f, -0.95f, -1.35f},
                                 {{-1.24f, -3.38f}, {-0.77f, -6.11f}, {-0.85f, -7.87f}}};
  static const Row kLeftLeft = {-0.89f, {-0.93f, -0.68f, -0.2f},
                                {{-0.31f, -3.4f}, {-0.91f, -6.11f}, {-0.71f, -7.85f}}};
  static const Row kRightRight = {0.91f, {0.93f, 0.77f, 0.23f},
                                  {{0.31f, -3.39f}, {0.96f, -6.11f}, {0.725f, -7.86f}}};
  static const Row kRightLeft = {0.7f, {0.7f, 0.91f, 1.4f},
                                 {{1.32f, -3.55f}, {0.71f, -6.11f}, {0.9f, -7.85f}}};
  const Row& r = side == "left" ? (rightArm ? kLeftRight : kLeftLeft)
                                : (rightArm ? kRightRight : kRightLeft);
  return {r.release, r.bowler[k], r.fielder[k][0], r.fielder[k][1]};
}

bool ComputerShouldChangeSide(int ballsInOver, const std::vector<std::string>& ballUpdate) {
  // After 10 balls n is 4, so entries 2 and 3 are read; after 6 it is 0 and the answer is false.
  // The size check keeps both indexes in range.
  const int n = ballsInOver % 6;
  if (n < 2 || static_cast<int>(ballUpdate.size()) < n) return false;
  auto boundary = [](const std::string& s) { return s == "4" || s == "6"; };
  return boundary(ballUpdate[n - 2]) && boundary(ballUpdate[n - 1]);
}

std::string SideChangeText(bool rightArm, const std::string& newSide) {
  const bool over = rightArm ? newSide == "left" : newSide == "right";
  return over ? "Bowling over the wicket" : "Bowling round the wicket";
}

}  // namespace crease
