#include "desktop/ground/shaders.h"

namespace desktop {

const char* const kGroundVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_colour;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform bool u_instanced;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
void main() {
  mat4 model = u_instanced ? mat4(i_model0, i_model1, i_model2, i_model3) : u_model;
  vec4 world = model * vec4(a_position, 1.0);
  // The columns are orthogonal (boxes between joints, turned and scaled objects), so each
  // column divided by its squared length is the normal matrix's.
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  v_normal = c0 * (a_normal.x / max(dot(c0, c0), 1e-8)) + c1 * (a_normal.y / max(dot(c1, c1), 1e-8)) +
             c2 * (a_normal.z / max(dot(c2, c2), 1e-8));
  v_world = world.xyz;
  v_colour = u_instanced ? a_colour * i_colour : a_colour;
  gl_Position = u_viewProjection * world;
}
)";

const char* const kGroundFragmentShader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
uniform int u_surface;
uniform vec3 u_eye;
uniform vec3 u_light;
uniform vec3 u_fog;
out vec4 o_colour;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 Grass() {
  // Mown in bands across the ground, with a little unevenness.
  float band = mod(floor((v_world.z + 400.0) / 5.0), 2.0);
  vec3 dark = vec3(0.19, 0.42, 0.13), light = vec3(0.26, 0.53, 0.18);
  vec3 c = mix(dark, light, band);
  c *= 0.97 + 0.04 * Hash(floor(v_world.xz * 2.0));
  float r = length(v_world.xz);
  return c * (1.0 - 0.12 * smoothstep(40.0, 72.0, r));
}

vec3 Pitch() {
  vec3 c = vec3(0.78, 0.70, 0.50);
  // The strip between the stumps is worn paler where the ball pitches, the bowlers' ends
  // scuffed darker.
  float x = abs(v_world.x), z = abs(v_world.z);
  c = mix(c, vec3(0.84, 0.76, 0.58), (1.0 - smoothstep(0.3, 0.7, x)) * (1.0 - smoothstep(6.0, 8.5, z)));
  float rough = Hash(floor(v_world.xz * 8.0));
  float ends = smoothstep(8.8, 9.6, z) * (1.0 - smoothstep(11.5, 12.5, z)) * (1.0 - smoothstep(0.4, 1.3, x));
  c = mix(c, vec3(0.58, 0.48, 0.33), ends * (0.5 + 0.5 * rough));
  c *= 0.95 + 0.07 * rough;
  // The edges of the cut strip fade into the outfield.
  float edge = smoothstep(1.35, 1.6, x);
  return mix(c, vec3(0.36, 0.55, 0.24), edge);
}

vec3 Crowd() {
  float angle = atan(v_world.z, v_world.x);
  float r = length(v_world.xz);
  vec2 cell = vec2(angle * r / 0.6, v_world.y / 0.55);
  vec2 id = floor(cell), f = fract(cell);
  float h = Hash(id);
  vec3 seat = vec3(0.26, 0.28, 0.34);
  if (h < 0.12) return seat;  // an empty seat
  vec3 shirts[6] = vec3[6](vec3(0.85, 0.2, 0.2), vec3(0.15, 0.3, 0.75), vec3(0.92, 0.85, 0.2),
                           vec3(0.9, 0.9, 0.9), vec3(0.2, 0.6, 0.3), vec3(0.95, 0.5, 0.1));
  vec3 shirt = mix(shirts[int(Hash(id + 7.0) * 5.99)], vec3(0.45), 0.35);
  vec2 headAt = vec2(0.5 + 0.15 * (Hash(id + 3.0) - 0.5), 0.72);
  if (length((f - headAt) * vec2(1.0, 1.3)) < 0.2) return vec3(0.62, 0.47, 0.36) * (0.7 + 0.5 * Hash(id + 11.0));
  if (f.y < 0.55 && abs(f.x - 0.5) < 0.32) return shirt;
  return seat;
}

vec3 Boards() {
  // Sponsors' panels: a bright band with blocks of lettering.
  float along = atan(v_world.z, v_world.x) * 70.0;
  float panel = floor(along / 9.0);
  vec3 colours[4] = vec3[4](vec3(0.9, 0.1, 0.15), vec3(0.1, 0.25, 0.75), vec3(0.95, 0.75, 0.1), vec3(0.1, 0.55, 0.3));
  vec3 base = colours[int(mod(panel, 4.0))];
  float u = fract(along / 9.0), v = fract(v_world.y / 1.0);
  float letters = step(0.2, u) * step(u, 0.8) * step(0.3, v) * step(v, 0.7) * step(0.35, fract(u * 9.0));
  return mix(base, vec3(1.0), letters * 0.85);
}

void main() {
  if (u_surface == 5) {
    vec3 d = normalize(v_world - u_eye);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 horizon = vec3(0.78, 0.86, 0.93), zenith = vec3(0.32, 0.55, 0.86);
    o_colour = vec4(mix(horizon, zenith, sqrt(up)), 1.0);
    return;
  }
  if (u_surface == 6) {
    o_colour = vec4(0.0, 0.0, 0.0, v_colour.a * 0.5);
    return;
  }
  vec3 base = v_colour.rgb;
  if (u_surface == 1) base = Grass();
  else if (u_surface == 2) base = Pitch();
  else if (u_surface == 3) base = Crowd();
  else if (u_surface == 4 && v_normal.y < 0.5) base = Boards();
  vec3 n = normalize(v_normal);
  float light = u_surface == 7 ? 1.0 : 0.5 + 0.6 * max(dot(n, u_light), 0.0);
  vec3 c = base * light;
  float far = clamp((length(v_world - u_eye) - 80.0) / 500.0, 0.0, 0.4);
  o_colour = vec4(mix(c, u_fog, far), v_colour.a);
}
)";

}  // namespace desktop
