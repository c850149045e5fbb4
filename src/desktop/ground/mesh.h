#pragma once
// Meshes of the ground view: a builder of coloured, lit triangles on the CPU (boxes, discs,
// rings, tubes, domes, spheres) and their upload into a vertex array that is drawn once, or
// many times over with one matrix and colour per instance.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <vector>

#include "desktop/ground/figure_model.h"

namespace desktop {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 colour;
  glm::vec2 uv{0};
};

class MeshBuilder {
 public:
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // A flat quad a-b-c-d (in order round its edge), its normal from the corners.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& colour);
  // The same with texture coordinates at the corners.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& colour,
            const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc, const glm::vec2& ud);
  // A box of `size` centred on the origin, then moved by `transform`; each side's texture
  // runs 0 to 1 across it.
  void Box(const glm::mat4& transform, const glm::vec3& size, const glm::vec4& colour);
  // A flat disc on y = `y`, `rim` the colour at its edge (alpha fades for a blob shadow).
  void Disc(float radius, float y, int segments, const glm::vec4& centre, const glm::vec4& rim);
  // A flat ring between two radii on y = `y`.
  void Ring(float inner, float outer, float y, int segments, const glm::vec4& colour);
  // A tube round the ground's centre: `radius` of the circle, `thickness` of the tube.
  void Torus(float radius, float thickness, float y, int segments, const glm::vec4& colour);
  // A low sphere of diameter 1.
  void Sphere(int rings, int segments, const glm::vec4& colour);
  // A cylinder of diameter 1 and height 1, its base on y = 0.
  void Cylinder(int segments, const glm::vec4& colour);
  // The inside of a dome of `radius` (for the sky).
  void Dome(float radius, int rings, int segments);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  size_t size() const { return vertices_.size(); }

 private:
  std::vector<Vertex> vertices_;
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Shared corners are stored once and drawn by index, so each is shaded once.
  void Upload(const MeshBuilder& mesh);
  void Draw() const;
  // Draws the mesh once for each instance (matrix and colour), streamed this frame.
  void DrawInstances(const std::vector<PartInstance>& instances);
  GLsizei count() const { return count_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
  GLsizei count_ = 0;
  size_t capacity_ = 0;
};

}  // namespace desktop
