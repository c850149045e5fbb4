/*
 * Holds the GLSL bodies of the ground view as two raw strings, to be compiled once per `SURFACE`
 * value. The vertex stage places a point, works out its light and fog, and hands them on with
 * world position, colour and texture coordinate. The fragment stage chooses a colour by `SURFACE`
 * and applies those two factors. The `v_` outputs of one must match the inputs of the other in
 * name and type.
 */
#include "desktop/ground/shaders.h"

namespace desktop {

// A column scaled by 2 adds half its normal component, and the 1e-8 floor avoids dividing by zero
// for a flattened axis. With a unit `u_light`, light runs from 0.68 facing away to 1.10 facing it.
// Fog begins 80 units from the eye and stops at 0.4, reached at 280.
const char* const kGroundVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_colour;
layout(location = 8) in vec2 a_uv;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform bool u_instanced;
uniform vec3 u_eye;
uniform vec3 u_light;
uniform vec3 u_fog;
out vec3 v_world;
out vec4 v_colour;
out vec2 v_uv;
out float v_light;
out float v_fog;
void main() {
  mat4 model = u_instanced ? mat4(i_model0, i_model1, i_model2, i_model3) : u_model;
  vec4 world = model * vec4(a_position, 1.0);
  // The columns are orthogonal (boxes between joints, turned and scaled objects), so each
  // column divided by its squared length is the normal matrix's.
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  vec3 n = c0 * (a_normal.x / max(dot(c0, c0), 1e-8)) + c1 * (a_normal.y / max(dot(c1, c1), 1e-8)) +
           c2 * (a_normal.z / max(dot(c2, c2), 1e-8));
  // Lit per vertex: the shapes are low and flat, and the software renderer is spared.
  v_light = 0.68 + 0.42 * max(dot(normalize(n), u_light), 0.0);
  v_fog = clamp((length(world.xyz - u_eye) - 80.0) / 500.0, 0.0, 0.4);
  v_world = world.xyz;
  v_colour = u_instanced ? a_colour * i_colour : a_colour;
  v_uv = a_uv;
  gl_Position = u_viewProjection * world;
}
)";

// The `SURFACE` numbers must agree with the `Surface` enum. Sky and shadow write their colour
// directly, without light or fog; 7 skips only the light. On the pitch, `abs` makes both ends wear
// alike, and `floor(xz * 8)` gives one roughness value per eighth-unit cell. At x = 0.5 near the
// middle, the pale wear is at half strength.
const char* const kGroundFragmentShader = R"(
in vec3 v_world;
in vec4 v_colour;
in vec2 v_uv;
in float v_light;
in float v_fog;
uniform vec3 u_eye;
uniform vec3 u_fog;
uniform sampler2D u_texture;
out vec4 o_colour;

float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

void main() {
#if SURFACE == 5
  vec3 d = normalize(v_world - u_eye);
  vec3 horizon = vec3(0.78, 0.86, 0.93), zenith = vec3(0.32, 0.55, 0.86);
  o_colour = vec4(mix(horizon, zenith, sqrt(clamp(d.y, 0.0, 1.0))), 1.0);
#elif SURFACE == 6
  o_colour = vec4(0.0, 0.0, 0.0, v_colour.a * 0.5);
#else
  vec3 base = v_colour.rgb;
#if SURFACE == 2
  // The strip between the stumps is worn paler where the ball pitches, the bowlers' ends
  // scuffed darker, the edges of the cut strip fade into the outfield.
  vec3 c = vec3(0.78, 0.70, 0.50);
  float x = abs(v_world.x), z = abs(v_world.z);
  c = mix(c, vec3(0.84, 0.76, 0.58), (1.0 - smoothstep(0.3, 0.7, x)) * (1.0 - smoothstep(6.0, 8.5, z)));
  float rough = Hash(floor(v_world.xz * 8.0));
  float ends = smoothstep(8.8, 9.6, z) * (1.0 - smoothstep(11.5, 12.5, z)) * (1.0 - smoothstep(0.4, 1.3, x));
  c = mix(c, vec3(0.58, 0.48, 0.33), ends * (0.5 + 0.5 * rough));
  c *= 0.95 + 0.07 * rough;
  base = mix(c, vec3(0.36, 0.55, 0.24), smoothstep(1.35, 1.6, x));
#elif SURFACE == 3
  base = texture(u_texture, v_uv).rgb;
#elif SURFACE == 4
  // The sponsor's colour, lettered in white by the texture's mask.
  base = mix(v_colour.rgb, vec3(1.0), texture(u_texture, v_uv).a);
#endif
#if SURFACE == 7
  vec3 lit = base;
#else
  vec3 lit = base * v_light;
#endif
  o_colour = vec4(mix(lit, u_fog, v_fog), v_colour.a);
#endif
}
)";

}  // namespace desktop
