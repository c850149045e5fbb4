/*
 * Builds triangle lists on the CPU and turns them into OpenGL buffers that are drawn singly or
 * instanced. The shape methods append to one growing list and all end in Triangle, so several
 * shapes can share a mesh; corners run counter-clockwise seen from the lit side. Upload folds
 * repeated corners into an indexed buffer and must come before either draw call, since it creates
 * the vertex array and sets the index count. The GL work, the destructor's included, needs the
 * context current.
 */
#include "desktop/ground/mesh.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>

namespace desktop {

namespace {
constexpr float kPi = 3.14159265f;
}

void MeshBuilder::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& colour) {
  Quad(a, b, c, d, colour, {0, 0}, {0, 1}, {1, 1}, {1, 0});
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& colour, const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc,
                       const glm::vec2& ud) {
  // The normal follows the right-hand rule on a, b, c: corners that run counter-clockwise to a
  // viewer give a normal towards him. Reversing the order flips both the lighting and the facing.
  glm::vec3 n = glm::cross(b - a, c - a);
  // Corners that coincide or lie on one line give a cross product near zero, which cannot be
  // normalised without NaNs; such a quad gets an upward normal.
  n = glm::length(n) > 1e-9f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  // Split along the diagonal a-c. The normal comes from a, b and c alone, so d has to lie in their
  // plane for the lighting to fit.
  Triangle({a, n, colour, ua}, {b, n, colour, ub}, {c, n, colour, uc});
  Triangle({a, n, colour, ua}, {c, n, colour, uc}, {d, n, colour, ud});
}

void MeshBuilder::Box(const glm::mat4& t, const glm::vec3& size, const glm::vec4& colour) {
  // Signs of -1 and 1 scale the half size, so a size of 2 spans -1 to 1 before `t` moves it. Quad
  // takes its normals from the moved corners, so they turn with `t`; a mirroring matrix would
  // point them inwards.
  const glm::vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return glm::vec3(t * glm::vec4(x * h.x, y * h.y, z * h.z, 1)); };
  Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), colour);      // top
  Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), colour);  // bottom
  // The long sides read left to right from outside.
  Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), colour, {1, 0}, {0, 0}, {0, 1}, {1, 1});   // +z
  Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), colour, {1, 0}, {0, 0}, {0, 1}, {1, 1});  // -z
  Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), colour);      // +x
  Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), colour);  // -x
}

void MeshBuilder::Disc(float radius, float y, int segments, const glm::vec4& centre, const glm::vec4& rim) {
  const glm::vec3 up{0, 1, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    // The later angle a1 comes before a0 so that the triangle faces up; x towards z runs clockwise
    // seen from above.
    Triangle({{0, y, 0}, up, centre}, {{radius * std::cos(a1), y, radius * std::sin(a1)}, up, rim},
             {{radius * std::cos(a0), y, radius * std::sin(a0)}, up, rim});
  }
}

void MeshBuilder::Ring(float inner, float outer, float y, int segments, const glm::vec4& colour) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const glm::vec3 lift{0, y, 0};
    Quad(d0 * inner + lift, d1 * inner + lift, d1 * outer + lift, d0 * outer + lift, colour);
  }
}

void MeshBuilder::Torus(float radius, float thickness, float y, int segments, const glm::vec4& colour) {
  // Four sides make the tube's section a square standing on its corner, with points at the outer
  // edge, top, inner edge and bottom.
  const int sides = 4;
  for (int i = 0; i < segments; ++i) {
    for (int s = 0; s < sides; ++s) {
      auto at = [&](int seg, int side) {
        const float a = 2 * kPi * seg / segments, b = 2 * kPi * side / sides;
        const glm::vec3 out{std::cos(a), 0, std::sin(a)};
        return out * (radius + thickness * std::cos(b)) + glm::vec3(0, y + thickness * std::sin(b), 0);
      };
      Quad(at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i + 1, s), colour);
    }
  }
}

void MeshBuilder::Sphere(int rings, int segments, const glm::vec4& colour) {
  auto at = [&](int r, int s) {
    // `th` runs from the top pole (0) to the bottom (pi) and `ph` round the axis. At the top pole
    // a and b coincide, so the first triangle there has no area.
    const float th = kPi * r / rings, ph = 2 * kPi * s / segments;
    return glm::vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)) * 0.5f;
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // Positions have radius 0.5, so doubling one gives its unit normal, and the sphere shades
      // smoothly across its facets.
      Triangle({a, a * 2.0f, colour}, {b, b * 2.0f, colour}, {c, c * 2.0f, colour});
      Triangle({a, a * 2.0f, colour}, {c, c * 2.0f, colour}, {d, d * 2.0f, colour});
    }
}

void MeshBuilder::Cylinder(int segments, const glm::vec4& colour) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const glm::vec3 d0{std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f}, d1{std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f};
    const glm::vec3 up{0, 1, 0};
    Triangle({d0, d0 * 2.0f, colour}, {d1 + up, d1 * 2.0f, colour}, {d1, d1 * 2.0f, colour});
    Triangle({d0, d0 * 2.0f, colour}, {d0 + up, d0 * 2.0f, colour}, {d1 + up, d1 * 2.0f, colour});
    // The cap repeats the rim with upward normals to keep a hard edge against the side. The base
    // is left open.
    Triangle({up, up, colour}, {d1 + up, up, colour}, {d0 + up, up, colour});
  }
}

void MeshBuilder::Dome(float radius, int rings, int segments) {
  const glm::vec4 white{1, 1, 1, 1};
  auto at = [&](int r, int s) {
    // The lowest ring lies 0.15 radians below the horizontal: with a radius of 100 its edge is at
    // about y = -15.
    const float th = (kPi * 0.5f) * r / rings - 0.15f, ph = 2 * kPi * s / segments;
    return glm::vec3(std::cos(th) * std::cos(ph), std::sin(th), std::cos(th) * std::sin(ph)) * radius;
  };
  // Rings climb here, where Sphere's descend, so the same corner order makes these quads face
  // inwards.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) Quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), white);
}

GpuMesh::~GpuMesh() {
  if (instances_) glDeleteBuffers(1, &instances_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshBuilder& mesh) {
  // A second Upload keeps the buffer names and replaces their contents.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  std::vector<Vertex> unique;
  std::vector<GLuint> indices;
  std::unordered_map<std::string, GLuint> seen;
  for (const Vertex& v : mesh.vertices()) {
    // Vertices match when their bytes do, with no tolerance. A box's 36 vertices become 24, as the
    // corners of two faces differ in their normals.
    std::string key(sizeof(Vertex), '\0');
    std::memcpy(key.data(), &v, sizeof(Vertex));
    auto [it, added] = seen.emplace(std::move(key), static_cast<GLuint>(unique.size()));
    if (added) unique.push_back(v);
    indices.push_back(it->second);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(Vertex)), unique.data(),
               GL_STATIC_DRAW);
  // Bound while the vertex array is bound, so the array remembers the index buffer and the draw
  // calls need not bind it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  // Texture coordinates use location 8 because DrawInstances takes 3 to 7; the shaders' locations
  // must agree.
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // One index was written for each vertex in the builder, so its size is the index count, not the
  // number of unique vertices.
  count_ = static_cast<GLsizei>(mesh.size());
  glBindVertexArray(0);
}

void GpuMesh::Draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawInstances(const std::vector<PartInstance>& instances) {
  if (instances.empty()) return;
  glBindVertexArray(vao_);
  if (!instances_) {
    // Set up once: the attribute pointers remember the buffer's name, so they stay valid when its
    // storage is replaced below.
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (int i = 0; i < 5; ++i) {
      // Five vec4s at offsets 0 to 64: the matrix takes four locations and the colour one.
      // PartInstance must keep them packed in that order.
      glEnableVertexAttribArray(3 + i);
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(PartInstance),
                            reinterpret_cast<void*>(sizeof(glm::vec4) * i));
      // A divisor of 1 moves these attributes on once per instance, not per vertex.
      glVertexAttribDivisor(3 + i, 1);
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const size_t bytes = instances.size() * sizeof(PartInstance);
  // Storage grows to twice the need: 800 bytes allocate 1600, and later calls up to 1600 reuse it.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

}  // namespace desktop
