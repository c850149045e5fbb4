#pragma once
// The two wickets: three stumps and two bails each, where the scene's stump objects stand.
// A broken wicket has its stumps knocked back and its bails flying off on their arcs, by the
// time since it was broken.
#include <glm/glm.hpp>
#include <vector>

#include "desktop/ground/figure_model.h"

namespace desktop {

inline constexpr float kStumpHeight = 0.711f;

struct WicketDraw {
  glm::vec3 base{0};      // the middle stump's foot
  float towardBowler = -1;  // the direction (along z) the bowler runs in from
  float brokenFor = -1;     // seconds since the wicket was broken; < 0 standing
};

// Stumps as cylinders (unit: diameter 1, height 1, base on the origin), bails as boxes.
void AppendWicket(const WicketDraw& w, std::vector<PartInstance>& stumps, std::vector<PartInstance>& bails);

}  // namespace desktop
