/*
 * Draws a match's ground with OpenGL: Init builds the shader programs, textures and fixed meshes
 * once, and Draw then renders a frame. Draw works out the time step, collects the sources, picks
 * the camera and has Gather turn the sources into instance lists, which the drawing passes send to
 * the GPU. The passes share the current program, view matrix and camera held in Impl, and Use
 * copies those into a program whenever it is selected. Motion, trail points and wicket break times
 * carry over between frames.
 */
#include "desktop/ground/ground_view.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "desktop/ground/figure_model.h"
#include "desktop/ground/gl_program.h"
#include "desktop/ground/ground_meshes.h"
#include "desktop/ground/ground_sources.h"
#include "desktop/ground/mesh.h"
#include "desktop/ground/pose_set.h"
#include "desktop/ground/shaders.h"
#include "desktop/ground/striker_pose.h"
#include "desktop/ground/textures.h"
#include "desktop/ground/view_camera.h"
#include "desktop/ground/wicket.h"
#include "engine/platform.h"
#include "game/ground/broadcast/cameras.h"
#include "game/ground/scene_setup/kit_colours.h"
#include "game/ground/scene_setup/umpire_looks.h"

namespace desktop {

namespace {

// The grass reaches 3 units past the foot of the stands, so no gap shows at the front wall.
constexpr float kStandsInner = 75.0f, kStandsOuter = 104.0f, kOutfield = 78.0f;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.45f, 0.8f, -0.35f));
// Serves as both the fog uniform and the clear colour, which keeps the two alike.
const glm::vec3 kHaze{0.78f, 0.86f, 0.93f};

glm::vec3 V(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// The scale keeps only its signs, so (-2, 1, 3) becomes (-1, 1, 1). It stands rightmost in the
// product, so the mirroring happens in the figure's own frame before he is turned and placed. The
// glm quaternion constructor takes w first.
glm::mat4 WorldOf(const engine::SceneObject& o) {
  const engine::Quat q = o.Rotation();
  const engine::Vec3 s = o.LossyScale();
  // Only a mirroring scale matters to a figure; its size is its own.
  return glm::translate(glm::mat4(1), V(o.Position())) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
         glm::scale(glm::mat4(1), {s.x < 0 ? -1.0f : 1.0f, 1, s.z < 0 ? -1.0f : 1.0f});
}

// Material channels run to 255 and are brought to 0..1; the fallback is already in that range.
glm::vec3 Colour(const engine::Material& m, const char* property, glm::vec3 otherwise) {
  if (auto c = m.GetColor(property)) return glm::vec3(c->r, c->g, c->b) / 255.0f;
  return otherwise;
}

Kit KitOf(const engine::SceneObject& dress, FigureRole role) {
  Kit k;
  const engine::Material& m = dress.material();
  if (role == FigureRole::Umpire) {
    // Without a coat texture, or with one that does not match, the umpire gets the dark coat.
    const std::string* coat = m.GetTexture(crease::UmpireLooks::kTextureProperty);
    const bool light = coat && *coat == crease::UmpireLooks::umpireTexture[1];
    k.shirt = light ? glm::vec3(0.86f, 0.84f, 0.74f) : glm::vec3(0.1f, 0.13f, 0.27f);
    k.trousers = glm::vec3(0.16f, 0.16f, 0.18f);
    k.trim = glm::vec3(0.95f);
    k.skin = Colour(m, crease::kSkinProperty, glm::vec3(0.62f, 0.47f, 0.36f));
    return k;
  }
  k.shirt = Colour(m, crease::kShirtProperty, glm::vec3(0.92f));
  k.trim = Colour(m, crease::kTrimProperty, k.shirt * 0.5f);
  k.trousers = k.shirt * 0.78f;
  // The kit's skin is a grey level; warm it into a skin tone of that lightness.
  const glm::vec3 grey = Colour(m, crease::kSkinProperty, glm::vec3(0.55f));
  // The average of the channels sets the brightness: the default grey 0.55 gives a factor of 0.35
  // + 0.75 * 0.55 = 0.76, so the skin is about (0.72, 0.56, 0.44).
  const float level = (grey.r + grey.g + grey.b) / 3;
  k.skin = glm::vec3(0.95f, 0.74f, 0.58f) * (0.35f + 0.75f * level);
  return k;
}

}  // namespace

struct GroundView::Impl {
  // One program per kind of surface, with its uniforms.
  struct Program {
    GlProgram gl;
    // OpenGL ignores writes to location -1, so a surface whose shader lacks one of these uniforms
    // needs no special case.
    GLint viewProjection = -1, model = -1, instanced = -1, eye = -1, light = -1, fog = -1, texture = -1;
  };
  Program programs[kSurfaceCount];
  GLuint crowdTexture = 0, boardTexture = 0;
  glm::mat4 viewProj{1};
  // Set by Use, which must run before SetModel since that reads it unchecked.
  const Program* program = nullptr;  // in use
  void Use(Surface kind, bool instances);
  void SetModel(const glm::mat4& m) { glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(m)); }
  // The OpenGL context must still be current when the view is destroyed.
  ~Impl() {
    if (crowdTexture) glDeleteTextures(1, &crowdTexture);
    if (boardTexture) glDeleteTextures(1, &boardTexture);
  }
  GpuMesh sky, outfield, pitch, creases, rope, stands, standFrame, boards;
  GpuMesh cube, sphere, cylinder, blob, dot, mapField;
  // A count no list can have, so the first frame with sources builds the boards.
  size_t boardsBuiltFrom = ~size_t{0};
  // Must equal the radius Init gives RopeMesh, because Draw rebuilds the rope only when this value
  // differs from the match's.
  float ropeRadius = 68.5f;  // where the rope mesh was built
  FigureParts parts;
  std::vector<PartInstance> stumps, bails, shadows, balls, trail, markers;
  static constexpr size_t kTrailLength = 10;
  std::vector<glm::vec3> trailPoints;
  ViewCamera camera;
  // How each figure without a clip has moved, to pose him running or standing.
  struct Motion {
    glm::vec3 last{0};
    float travelled = 0, heading = 0, speed = 0;
    bool seen = false;
  };
  std::unordered_map<const engine::SceneObject*, Motion> motion;
  // Negative until the first frame has been drawn.
  double lastTime = -1;
  float broken1 = -1, broken2 = -1;  // game time each wicket was seen broken

  void DrawStatic(bool withSky);
  void DrawMoving();
  void DrawShadows();
  void DrawTrail();
  void DrawMap();
  void Gather(const GroundFrame& frame, double now, float dt);
  void AddFigure(const FigureSource& f, float dt);
  // Null when the frame has no match, otherwise points at current below.
  const GroundSources* sources = nullptr;
  GroundSources current;
};

GroundView::GroundView() : impl_(std::make_unique<Impl>()) {}
GroundView::~GroundView() = default;

const ViewCamera& GroundView::LastCamera() const { return impl_->camera; }

// Uniform values belong to a program, so the view matrix and eye are sent again at each switch. A
// change to viewProj or camera reaches the shaders only at the next Use.
void GroundView::Impl::Use(Surface kind, bool instances) {
  program = &programs[kind];
  program->gl.Use();
  glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(program->instanced, instances ? 1 : 0);
  glUniform3fv(program->eye, 1, glm::value_ptr(camera.eye));
  if (!instances) SetModel(glm::mat4(1));
}

bool GroundView::Init(std::string* error) {
  Impl& d = *impl_;
  for (int kind = 0; kind < kSurfaceCount; ++kind) {
    // The version directive has to come before the rest of the source, so the headers are joined
    // on here. SURFACE carries the enum's number, which is also the index into programs.
    const std::string head = "#version 330 core\n#define SURFACE " + std::to_string(kind) + "\n";
    const std::string vs = head + kGroundVertexShader, fs = head + kGroundFragmentShader;
    Impl::Program& p = d.programs[kind];
    if (!p.gl.Build(vs.c_str(), fs.c_str(), "ground surface " + std::to_string(kind), error)) return false;
    const GLuint id = p.gl.id();
    p.viewProjection = glGetUniformLocation(id, "u_viewProjection");
    p.model = glGetUniformLocation(id, "u_model");
    p.instanced = glGetUniformLocation(id, "u_instanced");
    p.eye = glGetUniformLocation(id, "u_eye");
    p.light = glGetUniformLocation(id, "u_light");
    p.fog = glGetUniformLocation(id, "u_fog");
    p.texture = glGetUniformLocation(id, "u_texture");
    // glUniform calls act on the program in use. Light, fog and texture unit stay the same for the
    // program's life, so they are set just this once.
    p.gl.Use();
    glUniform3fv(p.light, 1, glm::value_ptr(kSun));
    glUniform3fv(p.fog, 1, glm::value_ptr(kHaze));
    glUniform1i(p.texture, 0);
  }
  d.crowdTexture = UploadTexture(CrowdImage());
  d.boardTexture = UploadTexture(BoardLettersImage());
  MeshBuilder sky;
  sky.Dome(500, 8, 32);
  d.sky.Upload(sky);
  d.outfield.Upload(OutfieldMesh(kOutfield));
  d.mapField.Upload(OutfieldMesh(70.0f));
  d.pitch.Upload(PitchMesh());
  d.creases.Upload(CreaseMesh({}));
  d.rope.Upload(RopeMesh(68.5f));
  d.stands.Upload(StandsMesh(kStandsInner, kStandsOuter));
  d.standFrame.Upload(StandFrameMesh(kStandsInner, kStandsOuter));
  MeshBuilder cube, sphere, cylinder, blob, dot;
  dot.Disc(0.5f, 0, 12, glm::vec4(1), glm::vec4(1));
  cube.Box(glm::mat4(1), glm::vec3(1), glm::vec4(1));
  sphere.Sphere(4, 6, glm::vec4(1));
  cylinder.Cylinder(8, glm::vec4(1));
  blob.Disc(0.5f, 0, 16, {0, 0, 0, 1}, {0, 0, 0, 0});
  d.cube.Upload(cube);
  d.sphere.Upload(sphere);
  d.cylinder.Upload(cylinder);
  d.blob.Upload(blob);
  d.dot.Upload(dot);
  // The error flag is sticky, so one check here covers the uploads above.
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(status) + " while building the ground";
    return false;
  }
  return true;
}

void GroundView::Impl::AddFigure(const FigureSource& f, float dt) {
  const engine::SceneObject& body = *f.body;
  const engine::SceneObject& dress = f.dress ? *f.dress : body;
  if (!body.Shown() || !dress.Shown()) return;
  FigureSpec spec;
  spec.role = f.role;
  spec.kit = KitOf(dress, f.role);
  spec.world = WorldOf(body);
  spec.holdsBat = f.carriesBat;
  const engine::Clip* clip = f.animator ? f.animator->CurrentClip() : nullptr;
  Motion& m = motion[&body];
  const glm::vec3 at = V(body.Position());
  // Speed needs an earlier position and a nonzero time step. Heading is 0 toward +z and 90 toward
  // +x, matching a figure that faces +z, and a step of 0.001 or less keeps the old heading rather
  // than turning him on jitter.
  if (m.seen && dt > 0) {
    const glm::vec3 step = at - m.last;
    const float moved = glm::length(glm::vec2(step.x, step.z));
    m.speed = moved / dt;
    m.travelled += moved;
    if (moved > 1e-3f) m.heading = glm::degrees(std::atan2(step.x, step.z));
  }
  m.last = at;
  m.seen = true;
  // A clip outranks movement. Otherwise the phase follows distance, not time, so the legs keep
  // pace with the ground: 5.1 units at a run is phase 1.5. A step of 0.1 in 0.02 seconds is speed
  // 5, a run.
  if (clip) {
    spec.pose = PoseForClip(*clip, f.animator->NormalizedTime());
  } else if (m.speed > 1.5f) {
    spec.pose = SamplePose(PoseFamily::Run, m.travelled / 3.4f);
  } else if (m.speed > 0.3f) {
    spec.pose = SamplePose(PoseFamily::Walk, m.travelled / 1.6f);
  } else {
    spec.pose = SamplePose(PoseFamily::Stand, 0);
  }
  if (!clip && m.speed > 0.3f) {
    // Batsmen running between the wickets face the way they run.
    spec.world = glm::translate(glm::mat4(1), at) * glm::rotate(glm::mat4(1), glm::radians(m.heading), {0, 1, 0});
  }
  if (f.striker) {
    // The delivery's striker faces -z; the figure faces +z.
    spec.world = spec.world * glm::rotate(glm::mat4(1), glm::radians(180.0f), {0, 1, 0});
    // Comes after the pose is sampled and the half turn is applied, so the stroke is placed on a
    // complete spec.
    if (f.animator) PlaceStroke(*f.animator, spec);
  }
  AppendFigure(spec, parts);
}

void GroundView::Impl::Gather(const GroundFrame& frame, double now, float dt) {
  parts.clear();
  stumps.clear();
  bails.clear();
  shadows.clear();
  balls.clear();
  const GroundSources* s = sources;
  if (!s) {
    // The bare ground: both wickets standing.
    AppendWicket({{0, 0, 9.95f}, -1, -1}, stumps, bails);
    AppendWicket({{0, 0, -9.95f}, 1, -1}, stumps, bails);
    return;
  }
  // Figures go first into the emptied parts list; a source without a body is skipped.
  for (const FigureSource& f : s->figures)
    if (f.body) AddFigure(f, dt);
  // Gives -1 for a standing wicket, otherwise the time since it was first seen broken: seen at
  // 12.0, it returns 0 then and 0.5 at 12.5. A wicket that stands again resets the start, so the
  // next break counts from 0.
  auto brokenFor = [&](bool broken, float& since) {
    if (!broken) {
      since = -1;
      return -1.0f;
    }
    if (since < 0) since = static_cast<float>(now);
    return static_cast<float>(now) - since;
  };
  const float b1 = brokenFor(s->stump1Broken, broken1), b2 = brokenFor(s->stump2Broken, broken2);
  if (s->stump1) {
    // Only x and z come from the scene; the height is forced to 0 so the wicket stands on the
    // ground.
    const glm::vec3 p = V(s->stump1->Position());
    AppendWicket({{p.x, 0, p.z}, -1, b1}, stumps, bails);
  }
  if (s->stump2) {
    const glm::vec3 p = V(s->stump2->Position());
    AppendWicket({{p.x, 0, p.z}, 1, b2}, stumps, bails);
  }
  for (const engine::SceneObject* blob : s->shadows) {
    const glm::vec3 p = V(blob->Position());
    if (p.y < -1 || !blob->Shown()) continue;  // its figure is hidden
    const bool ball = blob->name() == "BallShadow";
    const float size = ball ? 0.12f : 0.95f;
    // Lies above the pitch at 0.004 and the creases at 0.008.
    glm::mat4 m = glm::translate(glm::mat4(1), {p.x, 0.012f, p.z});
    shadows.push_back({glm::scale(m, {size, 1, size * (ball ? 1.0f : 0.8f)}), glm::vec4(1)});
  }
  trail.clear();
  if (s->ball && s->ball->Shown()) {
    const glm::vec3 p = V(s->ball->Position());
    balls.push_back({glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(0.085f)), {0.72f, 0.08f, 0.08f, 1}});
    // A faint trail behind a ball in flight: where it was over the last few frames.
    const bool flying = !trailPoints.empty() && dt > 0 && glm::distance(p, trailPoints.back()) / dt > 8.0f;
    // More than 8 units a second counts as flight: 0.2 in 0.02 seconds is 10 and extends the
    // trail, 0.1 is 5 and clears it. The current point is added either way, so the next frame has
    // something to measure from.
    if (!flying) trailPoints.clear();
    trailPoints.push_back(p);
    if (trailPoints.size() > kTrailLength) trailPoints.erase(trailPoints.begin());
    // The newest point is left out because the ball itself is there. With ten points the oldest
    // has age 0.9, giving alpha 0.035 and size 0.0385, and the one just behind the ball has age
    // 0.1, giving alpha 0.315.
    for (size_t i = 0; i + 1 < trailPoints.size(); ++i) {
      const float age = static_cast<float>(trailPoints.size() - 1 - i) / kTrailLength;
      trail.push_back({glm::scale(glm::translate(glm::mat4(1), trailPoints[i]), glm::vec3(0.07f * (1 - age * 0.5f))),
                       {1, 0.95f, 0.9f, 0.35f * (1 - age)}});
    }
  } else {
    // Keeps a ball that reappears elsewhere from trailing back to where it vanished.
    trailPoints.clear();
  }
  // The field preview's map: a dot in the side's colour where each player stands.
  markers.clear();
  for (const FigureSource& f : s->figures) {
    if (!f.body || !f.body->Shown()) continue;
    const engine::SceneObject& dress = f.dress ? *f.dress : *f.body;
    const glm::vec3 at = V(f.body->Position());
    const glm::vec3 colour = KitOf(dress, f.role).shirt;
    // The dot mesh has radius 0.5, so each marker is 6 units across, held above the map's grass
    // and pitch.
    markers.push_back({glm::scale(glm::translate(glm::mat4(1), {at.x, 0.3f, at.z}), {6.0f, 1, 6.0f}),
                       glm::vec4(colour, 1)});
  }
  (void)frame;
}

void GroundView::Impl::DrawStatic(bool withSky) {
  Use(kGrass, false);
  outfield.Draw();
  // The pitch and its lines lie on the grass: pulled toward the camera so they win.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);
  Use(kPitch, false);
  pitch.Draw();
  // A stronger pull than the pitch's, so the creases win over it too; the shadows use a stronger
  // one again.
  glPolygonOffset(-2, -4);
  Use(kUnlit, false);
  creases.Draw();
  glDisable(GL_POLYGON_OFFSET_FILL);
  Use(kPlain, false);
  rope.Draw();
  standFrame.Draw();
  // Both textures go through unit 0, the unit Init gave every program's sampler.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, crowdTexture);
  Use(kCrowd, false);
  stands.Draw();
  glBindTexture(GL_TEXTURE_2D, boardTexture);
  Use(kBoards, false);
  boards.Draw();
  glBindTexture(GL_TEXTURE_2D, 0);
  if (withSky) {
    Use(kSky, false);
    // The dome moves with the eye, so the viewer stays at its centre. This has to follow Use,
    // which resets the model matrix to identity.
    SetModel(glm::translate(glm::mat4(1), camera.eye));
    sky.Draw();
  }
  DrawShadows();
}

void GroundView::Impl::DrawShadows() {
  // Blob shadows: dark, soft-edged, on the grass under everything that stands on it.
  Use(kShadow, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows are still depth tested but write no depth, so overlapping ones blend instead of
  // cutting each other out.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-3, -6);
  blob.DrawInstances(shadows);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// The bails share the limbs' cube and the ball shares the heads' sphere, so one program serves all
// five lists.
void GroundView::Impl::DrawMoving() {
  Use(kPlain, true);
  cube.DrawInstances(parts.boxes);
  cube.DrawInstances(bails);
  sphere.DrawInstances(parts.spheres);
  sphere.DrawInstances(balls);
  cylinder.DrawInstances(stumps);
}

void GroundView::Impl::DrawMap() {
  // The field as a map over the picture: the dots, the grass to the rope, the pitch.
  Use(kUnlit, true);
  // Dots go first at height 0.3; seen from above, the grass drawn afterwards fails the depth test
  // beneath them.
  dot.DrawInstances(markers);
  Use(kGrass, false);
  mapField.Draw();
  Use(kPitch, false);
  pitch.Draw();
  Use(kPlain, false);
  rope.Draw();
}

void GroundView::Impl::DrawTrail() {
  Use(kUnlit, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  sphere.DrawInstances(trail);
  // Depth writes must be on again before the preview clears the depth buffer, since glClear obeys
  // this mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GroundView::Draw(const GroundFrame& frame) {
  Impl& d = *impl_;
  const double now = frame.platform ? frame.platform->Clock().Time() : 0;
  // The first frame gets a step of 0, which makes the speed and trail code skip their divisions.
  const float dt = d.lastTime < 0 ? 0 : static_cast<float>(now - d.lastTime);
  d.lastTime = now;
  d.sources = nullptr;
  if (frame.ground) {
    d.current = SourcesOf(*frame.ground);
    d.sources = &d.current;
  }
  // Cameras given with the frame outrank the match's own. An explicit view replaces only the main
  // camera; the preview below still asks these cameras.
  const crease::BroadcastCameras* cameras = frame.cameras ? frame.cameras : d.sources ? d.sources->cameras : nullptr;
  d.camera = frame.view ? *frame.view : LiveCamera(cameras, d.sources ? d.sources->replayCamera : nullptr);
  // The number of boards is the rebuild key, which spares an upload on every frame.
  if (d.sources && d.sources->boards.size() != d.boardsBuiltFrom) {
    d.boards.Upload(BoardsMesh(d.sources->boards));
    d.boardsBuiltFrom = d.sources->boards.size();
  }
  if (d.sources && d.sources->ropeRadius > 0 && d.ropeRadius != d.sources->ropeRadius) {
    d.ropeRadius = d.sources->ropeRadius;
    d.rope.Upload(RopeMesh(d.ropeRadius));
  }
  d.Gather(frame, now, dt);

  // A window of zero height would otherwise divide by zero in the aspect ratio.
  const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
  glViewport(0, 0, w, h);
  // State left by other drawing is reset first: a leftover scissor box or depth mask would limit
  // the clear below. Culling stays off because a mirrored figure has its triangles wound the other
  // way.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClearColor(kHaze.r, kHaze.g, kHaze.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  d.viewProj = d.camera.ViewProjection(static_cast<float>(w) / h);
  // Near things first, so the software renderer's depth test skips the ground they hide;
  // the sky last, only where nothing else is.
  d.DrawMoving();
  d.DrawStatic(true);
  d.DrawTrail();

  // The field preview: the ground from above in its inset.
  ViewCamera preview;
  std::array<float, 4> port{};
  if (PreviewCamera(cameras, preview, port)) {
    // The inset may hang off the picture's edge (the game places it so); only what is on the
    // picture is cleared and drawn.
    const int px = static_cast<int>(port[0] * w), py = static_cast<int>(port[1] * h);
    // The port holds fractions of the picture: on a width of 1280, 0.2 becomes 256 pixels. At
    // least one pixel is kept so the aspect ratio stays defined.
    const int pw = std::max(1, static_cast<int>(port[2] * w)), ph = std::max(1, static_cast<int>(port[3] * h));
    glViewport(px, py, pw, ph);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the scissor box confines it to the inset. With px 1200, pw
    // 256 and w 1280 the box is 80 wide.
    glScissor(std::max(px, 0), std::max(py, 0), std::min(pw, w - std::max(px, 0)), std::min(ph, h - std::max(py, 0)));
    // Only depth is cleared: the map lies over the finished picture without being hidden by the
    // main view's nearer surfaces.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Use reads the eye from camera, so the preview has to be swapped in. The main camera is put
    // back afterwards, as LastCamera reports it.
    const ViewCamera live = d.camera;
    d.camera = preview;
    d.viewProj = preview.ViewProjection(static_cast<float>(pw) / ph);
    d.DrawMap();
    glDisable(GL_SCISSOR_TEST);
    d.camera = live;
    glViewport(0, 0, w, h);
  }
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace desktop
