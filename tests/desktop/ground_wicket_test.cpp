// The wickets as drawn: standing, the bails rest on the stumps; broken, the stumps lean back
// and the bails fly up and away from the bowler, then lie on the grass.
#include <gtest/gtest.h>

#include "desktop/ground/wicket.h"

namespace {

using desktop::AppendWicket;
using desktop::PartInstance;
using desktop::WicketDraw;

glm::vec3 Centre(const PartInstance& p) { return glm::vec3(p.model[3]); }
// Where the top of a stump is (unit cylinder: base on the origin, height 1).
glm::vec3 Top(const PartInstance& p) { return glm::vec3(p.model * glm::vec4(0, 1, 0, 1)); }

struct Drawn {
  std::vector<PartInstance> stumps, bails;
};
Drawn At(float brokenFor) {
  Drawn d;
  // The striker's wicket: the bowler runs in from -z.
  AppendWicket({{0, 0, 9.95f}, -1, brokenFor}, d.stumps, d.bails);
  return d;
}

TEST(GroundWicket, StandingTheBailsRestOnTheStumps) {
  const Drawn d = At(-1);
  ASSERT_EQ(d.stumps.size(), 3u);
  ASSERT_EQ(d.bails.size(), 2u);
  for (const auto& s : d.stumps) EXPECT_NEAR(Top(s).y, desktop::kStumpHeight, 1e-4f);
  for (const auto& b : d.bails) {
    EXPECT_NEAR(Centre(b).y, desktop::kStumpHeight + 0.012f, 1e-4f);
    EXPECT_NEAR(Centre(b).z, 9.95f, 1e-4f);
  }
}

TEST(GroundWicket, BrokenTheBailsFlyAwayFromTheBowlerAndComeToRest) {
  const Drawn soon = At(0.15f), later = At(3.0f), stand = At(-1);
  for (int i = 0; i < 2; ++i) {
    const glm::vec3 start = Centre(stand.bails[i]), flying = Centre(soon.bails[i]), resting = Centre(later.bails[i]);
    EXPECT_GT(flying.y, start.y) << "bail " << i << " rises first";
    EXPECT_GT(flying.z, start.z) << "away from the bowler";
    EXPECT_NEAR(resting.y, 0.012f, 1e-3f) << "and lies on the grass";
    EXPECT_GT(glm::distance(resting, start), 0.8f);
  }
  // The two bails go different ways.
  EXPECT_LT(Centre(later.bails[0]).x, Centre(later.bails[1]).x);
  // The stumps lean back, away from the bowler.
  for (int i = 0; i < 3; ++i) EXPECT_GT(Top(later.stumps[i]).z, Top(stand.stumps[i]).z + 0.05f);
}

}  // namespace
