#include "desktop/ground/wicket.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

namespace {
constexpr float kStumpX = 0.097f, kStumpDiameter = 0.036f, kBailLength = 0.11f;
constexpr float kGravity = 9.81f;
const glm::vec4 kStumpColour{0.95f, 0.93f, 0.86f, 1}, kBailColour{0.93f, 0.9f, 0.8f, 1};
}  // namespace

void AppendWicket(const WicketDraw& w, std::vector<PartInstance>& stumps, std::vector<PartInstance>& bails) {
  const bool broken = w.brokenFor >= 0;
  // Knocked away from the bowler's side, settling within a fifth of a second.
  const float knock = broken ? std::min(w.brokenFor / 0.2f, 1.0f) : 0;
  for (int i = -1; i <= 1; ++i) {
    glm::mat4 m = glm::translate(glm::mat4(1), w.base + glm::vec3(i * kStumpX, 0, 0));
    const float lean = knock * (i == 0 ? 28.0f : 14.0f + 6.0f * i);
    // A turn about +x tips the top toward +z: away from the bowler is against his side.
    m = glm::rotate(m, glm::radians(lean) * -w.towardBowler, {1, 0, 0});
    stumps.push_back({glm::scale(m, {kStumpDiameter, kStumpHeight, kStumpDiameter}), kStumpColour});
  }
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    glm::vec3 at = w.base + glm::vec3(side * kStumpX * 0.5f, kStumpHeight + 0.012f, 0);
    float spin = 0;
    if (broken) {
      // Each bail flies off up and away from the bowler, and lies where it lands.
      const glm::vec3 v{side * 1.2f, 3.2f, -w.towardBowler * 2.4f};
      const float landing = (v.y + std::sqrt(v.y * v.y + 2 * kGravity * (kStumpHeight))) / kGravity;
      const float t = std::min(w.brokenFor, landing);
      at += v * t + glm::vec3(0, -0.5f * kGravity * t * t, 0);
      at.y = std::max(at.y, w.base.y + 0.012f);
      spin = t * 900.0f * side;
    }
    glm::mat4 m = glm::translate(glm::mat4(1), at);
    m = glm::rotate(m, glm::radians(spin), {0, 0, 1});
    bails.push_back({glm::scale(m, {kBailLength, 0.022f, 0.022f}), kBailColour});
  }
}

}  // namespace desktop
