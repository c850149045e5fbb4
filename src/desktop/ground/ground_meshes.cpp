#include "desktop/ground/ground_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_object.h"

namespace desktop {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kStandRise = 21.0f;  // height of the top tier
constexpr float kCrowdRepeats = 12.0f, kCrowdRows = 3.0f;  // texture repeats round and up
}  // namespace

MeshBuilder OutfieldMesh(float radius) {
  // Mown in bands across the ground, each band a strip of flat colour: the software renderer
  // then has nothing to work out per pixel. A band is as wide as the circle at its wider
  // edge; what reaches past the circle lies under the stands.
  MeshBuilder m;
  const glm::vec4 dark{0.19f, 0.42f, 0.13f, 1}, light{0.26f, 0.53f, 0.18f, 1};
  const float band = 5.0f;
  const int bands = static_cast<int>(std::ceil(radius / band));
  for (int i = -bands; i < bands; ++i) {
    const float z0 = i * band, z1 = (i + 1) * band;
    const float nearer = std::min(std::fabs(z0), std::fabs(z1));
    const float half = std::sqrt(std::max(radius * radius - nearer * nearer, 1.0f));
    const glm::vec4& c = (i & 1) ? light : dark;
    // Split across so the vertices near the camera are not far apart.
    const int pieces = 8;
    for (int k = 0; k < pieces; ++k) {
      const float x0 = -half + 2 * half * k / pieces, x1 = -half + 2 * half * (k + 1) / pieces;
      m.Quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, c);
    }
  }
  return m;
}

MeshBuilder PitchMesh() {
  MeshBuilder m;
  const glm::vec4 c{1, 1, 1, 1};
  const float y = 0.004f;
  m.Quad({-1.8f, y, -12.6f}, {-1.8f, y, 12.6f}, {1.8f, y, 12.6f}, {1.8f, y, -12.6f}, c);
  return m;
}

MeshBuilder CreaseMesh(const PitchMarks& k) {
  MeshBuilder m;
  const glm::vec4 white{0.97f, 0.97f, 0.95f, 1};
  const float y = 0.008f, w = 0.05f;
  auto line = [&](float x0, float z0, float x1, float z1) {
    m.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, white);
  };
  for (float end : {1.0f, -1.0f}) {
    const float pop = end * k.popping, stump = end * k.stumps;
    line(-1.83f, pop - w / 2, 1.83f, pop + w / 2);                     // popping crease
    line(-k.returnHalf, stump - w / 2, k.returnHalf, stump + w / 2);   // bowling crease
    for (float side : {1.0f, -1.0f}) {
      const float x = side * k.returnHalf;
      const float far = end * (k.popping + 2.44f);
      line(x - w / 2, std::min(pop, far), x + w / 2, std::max(pop, far));  // return crease
      const float wx = side * k.wideHalf;
      const float inner = pop - end * 0.6f;
      line(wx - w / 2, std::min(pop, inner), wx + w / 2, std::max(pop, inner));  // wide guide
    }
  }
  return m;
}

MeshBuilder RopeMesh(float radius) {
  MeshBuilder m;
  m.Torus(radius, 0.1f, 0.1f, 192, {0.95f, 0.95f, 0.92f, 1});
  return m;
}

MeshBuilder StandsMesh(float inner, float outer) {
  MeshBuilder m;
  const int segments = 96;
  const glm::vec4 c{1, 1, 1, 1};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const glm::vec3 low{0, 1.4f, 0}, high{0, kStandRise, 0};
    // The crowd's texture repeats round the ground, its rows up the tiers.
    const float u0 = kCrowdRepeats * i / segments, u1 = kCrowdRepeats * (i + 1) / segments;
    m.Quad(d0 * inner + low, d0 * outer + high, d1 * outer + high, d1 * inner + low, c, {u0, 0}, {u0, kCrowdRows},
           {u1, kCrowdRows}, {u1, 0});
  }
  return m;
}

MeshBuilder StandFrameMesh(float inner, float outer) {
  MeshBuilder m;
  const int segments = 96;
  const glm::vec4 wall{0.2f, 0.24f, 0.32f, 1}, roof{0.82f, 0.84f, 0.86f, 1}, back{0.45f, 0.47f, 0.52f, 1};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const glm::vec3 up = {0, 1.4f, 0};
    m.Quad(d0 * inner, d0 * inner + up, d1 * inner + up, d1 * inner, wall);  // the front wall
    const glm::vec3 top{0, kStandRise, 0}, roofTop{0, kStandRise + 6, 0};
    m.Quad(d0 * outer + top, d0 * (outer + 2) + roofTop, d1 * (outer + 2) + roofTop, d1 * outer + top, back);
    // The roof overhangs the top tiers.
    m.Quad(d0 * (outer - 14) + roofTop, d1 * (outer - 14) + roofTop, d1 * (outer + 2) + roofTop,
           d0 * (outer + 2) + roofTop, roof);
  }
  return m;
}

MeshBuilder BoardsMesh(const std::vector<const engine::SceneObject*>& boards) {
  // The sponsors' colours, board after board.
  static const glm::vec4 kBoardColours[4] = {
      {0.85f, 0.1f, 0.15f, 1}, {0.1f, 0.25f, 0.7f, 1}, {0.95f, 0.72f, 0.1f, 1}, {0.08f, 0.5f, 0.28f, 1}};
  size_t colour = 0;
  MeshBuilder m;
  for (const engine::SceneObject* b : boards) {
    if (!b->Shown()) continue;
    glm::vec3 size{9.0f, 0.9f, 0.2f};
    if (b->colliderCount() > 0) {
      const engine::Vec3 s = b->collider(0).setup().size;
      size = {s.x, s.y, s.z};
    }
    const engine::Vec3 p = b->Position();
    const engine::Quat q = b->Rotation();
    const glm::mat4 t = glm::translate(glm::mat4(1), {p.x, p.y, p.z}) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    m.Box(t, size, kBoardColours[colour++ % 4]);
  }
  return m;
}

}  // namespace desktop
