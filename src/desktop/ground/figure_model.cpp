/*
 * Turns a figure's pose into boxes and spheres ready to draw. ComputeJoints places the joints in
 * the figure's own space, with x to his right, y up and z forward, and AppendFigure stretches a
 * part between each pair of joints and moves it into the world. Arms and legs normally follow the
 * pose's angles, but a stroke can prescribe the bat or the shins, and then the limbs are fitted to
 * those places instead.
 */
#include "desktop/ground/figure_model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

namespace {

// Body measures in metres.
constexpr float kThigh = 0.45f, kShin = 0.45f, kAnkle = 0.05f;
// The two Half measures run from the midline to one side, so the hips stand 0.2 m apart and the
// shoulders 0.4 m.
constexpr float kHipHalf = 0.1f, kTorso = 0.52f, kShoulderHalf = 0.2f, kShoulderDrop = 0.05f;
constexpr float kUpperArm = 0.3f, kForearm = 0.28f, kNeck = 0.14f, kHeadRadius = 0.11f;
constexpr float kBladeLength = 0.56f, kHandle = 0.3f;

float Rad(float degrees) { return glm::radians(degrees); }

// A limb's direction from its angles (see Pose): swung forward by `pitch`, out to `side`
// (+1 right, -1 left) by `roll`.
glm::vec3 LimbDirection(float pitch, float roll, float side) {
  const float p = Rad(pitch), r = Rad(roll);
  // At zero angles the limb hangs straight down. A pitch of 90 gives (0, 0, 1), straight ahead; a
  // roll of 90 with no pitch gives (side, 0, 0), straight out. A limb pointing straight ahead is
  // not changed by roll.
  const glm::vec3 d{0, -std::cos(p), std::sin(p)};
  return {d.x * std::cos(r) - d.y * side * std::sin(r), d.x * side * std::sin(r) + d.y * std::cos(r), d.z};
}

// Apply moves points (w = 1, the translation counts) and Turn moves directions (w = 0, it does
// not). Mixing them up would add the body's position to a direction.
glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1)); }
glm::vec3 Turn(const glm::mat4& m, const glm::vec3& d) { return glm::vec3(m * glm::vec4(d, 0)); }

// The elbow of an arm from `shoulder` whose hand is at `hand`, bent toward `hint`.
glm::vec3 Elbow(const glm::vec3& shoulder, const glm::vec3& hand, const glm::vec3& hint) {
  const glm::vec3 d = hand - shoulder;
  const float len = glm::length(d);
  // With the hand on the shoulder there is no direction to divide out, so the upper arm simply
  // follows the hint.
  if (len < 1e-4f) return shoulder + hint * kUpperArm;
  const glm::vec3 n = d / len;
  // Out of reach, the arm is drawn straight and both parts lengthen in proportion: a hand 0.7 m
  // away puts the elbow at about 0.36 m instead of 0.3 m.
  if (len >= kUpperArm + kForearm) return shoulder + n * (len * kUpperArm / (kUpperArm + kForearm));
  // The law of cosines gives the angle at the shoulder. For a hand 0.4 m away the cosine is 0.715,
  // so the elbow lies about 0.21 m along the line and 0.21 m off it. The clamp matters when the
  // hand is nearer than 0.02 m, the difference of the two arm lengths, where no such triangle
  // exists.
  const float cosA = std::clamp((kUpperArm * kUpperArm + len * len - kForearm * kForearm) / (2 * kUpperArm * len),
                                -1.0f, 1.0f);
  // Only the part of the hint at right angles to the shoulder-hand line counts; otherwise the
  // upper arm would not keep its length.
  glm::vec3 bend = hint - n * glm::dot(hint, n);
  if (glm::length(bend) < 1e-4f) bend = glm::vec3(0, -1, 0) - n * n.y;
  bend = glm::normalize(bend);
  return shoulder + kUpperArm * (cosA * n + std::sqrt(1 - cosA * cosA) * bend);
}

// A unit cube stretched between two points: `width` across, `depth` along `facing`.
PartInstance Between(const glm::mat4& world, const glm::vec3& a, const glm::vec3& b, float width, float depth,
                     const glm::vec3& facing, const glm::vec3& colour) {
  glm::vec3 y = b - a;
  float len = glm::length(y);
  y = len > 1e-5f ? y / len : glm::vec3(0, 1, 0);
  glm::vec3 x = glm::cross(y, facing);
  // A part that runs along `facing` has no cross product with it, so another direction stands in
  // to give the box a width axis.
  if (glm::length(x) < 1e-4f) x = glm::cross(y, glm::vec3(1, 0, 0.3f));
  x = glm::normalize(x);
  // This is `facing` made perpendicular to the part, so the box stays square-edged however the
  // limb is tilted.
  const glm::vec3 z = glm::cross(x, y);
  glm::mat4 m(1);
  m[0] = glm::vec4(x * width, 0);
  // The minimum length keeps the matrix from going flat when both points coincide.
  m[1] = glm::vec4(y * std::max(len, 0.01f), 0);
  m[2] = glm::vec4(z * depth, 0);
  m[3] = glm::vec4((a + b) * 0.5f, 1);
  return {world * m, glm::vec4(colour, 1)};
}

// `size` holds full diameters, not radii. The shape is scaled first, then turned, then moved, so a
// turn tilts the scaled shape as a whole.
PartInstance Ball(const glm::mat4& world, const glm::vec3& at, const glm::vec3& size, const glm::vec3& colour,
                  const glm::mat4& turn = glm::mat4(1)) {
  glm::mat4 m = glm::translate(glm::mat4(1), at) * turn * glm::scale(glm::mat4(1), size);
  return {world * m, glm::vec4(colour, 1)};
}

}  // namespace

// Angles are in degrees. A vector is turned about z first, then x, then y, so changing the order
// of these lines changes every bat that has more than one angle.
glm::mat4 EulerRotation(const glm::vec3& d) {
  glm::mat4 m(1);
  m = glm::rotate(m, Rad(d.y), {0, 1, 0});
  m = glm::rotate(m, Rad(d.x), {1, 0, 0});
  return glm::rotate(m, Rad(d.z), {0, 0, 1});
}

glm::mat4 BatBladeTransform(const BatPlace& bat) {
  return glm::translate(glm::mat4(1), bat.centre) * EulerRotation(bat.angles) *
         glm::scale(glm::mat4(1), {0.11f, kBladeLength, 0.05f});
}

// The point held lies 0.28 m of half blade plus 0.165 m of handle, 0.445 m in all, from the
// blade's centre along the bat.
glm::vec3 BatGrip(const BatPlace& bat) {
  return bat.centre + Turn(EulerRotation(bat.angles), {0, kBladeLength * 0.5f + kHandle * 0.55f, 0});
}

// Works in two frames: `root` carries the pelvis and legs, and `upper` adds twist and lean on top
// of it for the torso, head and arms. A twist at the waist thus leaves the feet where they are.
Joints ComputeJoints(const FigureSpec& spec) {
  const Pose& p = spec.pose;
  Joints j;
  glm::mat4 root = glm::translate(glm::mat4(1), {p.pelvisX, p.pelvisY, p.pelvisZ});
  root = glm::rotate(root, Rad(p.bodyYaw), {0, 1, 0});
  // The sign is turned so that a positive bodyRoll tips the body to his right, towards +x.
  root = glm::rotate(root, Rad(-p.bodyRoll), {0, 0, 1});
  root = glm::rotate(root, Rad(p.bodyPitch), {1, 0, 0});
  glm::mat4 upper = glm::rotate(root, Rad(p.twist), {0, 1, 0});
  upper = glm::rotate(upper, Rad(p.lean), {1, 0, 0});

  j.pelvis = Apply(root, {0, 0, 0});
  j.up = glm::normalize(Turn(upper, {0, 1, 0}));
  j.forward = glm::normalize(Turn(upper, {0, 0, 1}));
  j.neck = Apply(upper, {0, kTorso, 0});
  const glm::mat4 headTurn = glm::rotate(upper, Rad(p.head), {1, 0, 0});
  // The head swings about the neck joint, its centre 0.206 m away, so nodding also shifts it
  // forward or back.
  j.head = j.neck + Turn(headTurn, {0, kNeck + kHeadRadius * 0.6f, 0});
  j.lShoulder = Apply(upper, {-kShoulderHalf, kTorso - kShoulderDrop, 0});
  j.rShoulder = Apply(upper, {kShoulderHalf, kTorso - kShoulderDrop, 0});

  // Depends on batOnPath alone: the hands go to the bat's handle even if holdsBat is false, and
  // the arm angles of the pose are ignored.
  if (spec.batOnPath) {
    // Both hands on the handle, the top hand above the bottom one.
    const glm::vec3 grip = BatGrip(spec.bat);
    const glm::vec3 along = Turn(EulerRotation(spec.bat.angles), {0, 1, 0});
    j.lHand = grip + along * 0.05f;
    j.rHand = grip - along * 0.05f;
    // Elbows are asked to bend down and away from the body, in the torso's frame so that the hint
    // leans with it.
    const glm::vec3 outward = Turn(upper, {0, -0.6f, 0});
    j.lElbow = Elbow(j.lShoulder, j.lHand, glm::normalize(outward + Turn(upper, {-0.5f, 0, 0})));
    j.rElbow = Elbow(j.rShoulder, j.rHand, glm::normalize(outward + Turn(upper, {0.5f, 0, 0})));
  } else {
    j.lElbow = j.lShoulder + Turn(upper, LimbDirection(p.lShoulderPitch, p.lShoulderRoll, -1)) * kUpperArm;
    j.rElbow = j.rShoulder + Turn(upper, LimbDirection(p.rShoulderPitch, p.rShoulderRoll, 1)) * kUpperArm;
    // The elbow's bend is added to the pitch and folds the forearm forward: with the upper arm
    // hanging, 90 points it straight ahead. The knee's bend is subtracted below, so the shin folds
    // backward.
    j.lHand = j.lElbow + Turn(upper, LimbDirection(p.lShoulderPitch + p.lElbow, p.lShoulderRoll, -1)) * kForearm;
    j.rHand = j.rElbow + Turn(upper, LimbDirection(p.rShoulderPitch + p.rElbow, p.rShoulderRoll, 1)) * kForearm;
  }

  j.lHip = Apply(root, {-kHipHalf, 0, 0});
  j.rHip = Apply(root, {kHipHalf, 0, 0});
  if (spec.legsOnPath) {
    // The shins stand where the stroke's leg tracks put them; the front leg is his left.
    j.lAnkle = {spec.frontShin.x, kAnkle, spec.frontShin.z};
    j.rAnkle = {spec.backShin.x, kAnkle, spec.backShin.z};
    j.lKnee = j.lAnkle + glm::vec3(0, kShin, 0.04f);
    j.rKnee = j.rAnkle + glm::vec3(0, kShin, 0.04f);
  } else {
    j.lKnee = j.lHip + Turn(root, LimbDirection(p.lHipPitch, p.lHipRoll, -1)) * kThigh;
    j.rKnee = j.rHip + Turn(root, LimbDirection(p.rHipPitch, p.rHipRoll, 1)) * kThigh;
    j.lAnkle = j.lKnee + Turn(root, LimbDirection(p.lHipPitch - p.lKnee, p.lHipRoll, -1)) * kShin;
    j.rAnkle = j.rKnee + Turn(root, LimbDirection(p.rHipPitch - p.rKnee, p.rHipRoll, 1)) * kShin;
  }
  return j;
}

// Adds to the lists without clearing them, so several figures can share one FigureParts. The
// joints stay in the figure's space, and the world matrix is applied once, as each part is built.
void AppendFigure(const FigureSpec& spec, FigureParts& out) {
  const Joints j = ComputeJoints(spec);
  const glm::mat4& w = spec.world;
  const Kit& k = spec.kit;
  const bool umpire = spec.role == FigureRole::Umpire;
  const bool keeper = spec.role == FigureRole::Keeper;
  const bool batsman = spec.role == FigureRole::Batsman;
  const glm::vec3 white{0.93f, 0.93f, 0.9f};
  const glm::vec3 shoe = umpire ? glm::vec3(0.08f) : glm::vec3(0.9f);
  const glm::vec3 f = j.forward;

  // Torso and hips.
  out.boxes.push_back(Between(w, j.pelvis - j.up * 0.06f, j.neck, 0.38f, 0.22f, f, k.shirt));
  out.boxes.push_back(Between(w, j.pelvis - j.up * 0.1f, j.pelvis + j.up * 0.08f, 0.34f, 0.23f, f, k.trousers));
  // Arms: sleeves in the shirt, forearms bare (or in the umpire's coat).
  const glm::vec3 forearm = umpire ? k.shirt : k.skin;
  out.boxes.push_back(Between(w, j.lShoulder, j.lElbow, 0.1f, 0.1f, f, k.shirt));
  out.boxes.push_back(Between(w, j.rShoulder, j.rElbow, 0.1f, 0.1f, f, k.shirt));
  out.boxes.push_back(Between(w, j.lElbow, j.lHand, 0.08f, 0.08f, f, forearm));
  out.boxes.push_back(Between(w, j.rElbow, j.rHand, 0.08f, 0.08f, f, forearm));
  // Hands: batting gloves, the keeper's big gauntlets, or bare.
  const glm::vec3 glove = batsman ? white : keeper ? k.trim : k.skin;
  const float handSize = keeper ? 0.14f : batsman ? 0.1f : 0.08f;
  // The tiny upward nudge keeps normalize from dividing by zero if hand and elbow coincide.
  const glm::vec3 lReach = glm::normalize(j.lHand - j.lElbow + glm::vec3(0, 1e-4f, 0));
  const glm::vec3 rReach = glm::normalize(j.rHand - j.rElbow + glm::vec3(0, 1e-4f, 0));
  // The box reaches further past the hand joint (0.6 of its size) than back over the wrist (0.4).
  out.boxes.push_back(Between(w, j.lHand - lReach * handSize * 0.4f, j.lHand + lReach * handSize * 0.6f, handSize,
                              handSize * 0.8f, f, glove));
  out.boxes.push_back(Between(w, j.rHand - rReach * handSize * 0.4f, j.rHand + rReach * handSize * 0.6f, handSize,
                              handSize * 0.8f, f, glove));
  // Legs: pads over the shins of the batsmen and the keeper.
  const bool pads = batsman || keeper;
  out.boxes.push_back(Between(w, j.lHip, j.lKnee, 0.15f, 0.15f, f, k.trousers));
  out.boxes.push_back(Between(w, j.rHip, j.rKnee, 0.15f, 0.15f, f, k.trousers));
  const glm::vec3 shinColour = pads ? white : k.trousers;
  const float shinWidth = pads ? 0.16f : 0.12f;
  // Pads start 0.06 m above the knee joint so that they cover it.
  out.boxes.push_back(Between(w, j.lKnee + (pads ? j.up * 0.06f : glm::vec3(0)), j.lAnkle, shinWidth, shinWidth, f,
                              shinColour));
  out.boxes.push_back(Between(w, j.rKnee + (pads ? j.up * 0.06f : glm::vec3(0)), j.rAnkle, shinWidth, shinWidth, f,
                              shinColour));
  const glm::vec3 toe{0, 0, 0.14f};
  // Shoes point along the figure's z whatever the leg does. They lie along the direction other
  // parts use as `facing`, so up is passed instead, which makes 0.07 m their height.
  out.boxes.push_back(Between(w, j.lAnkle - glm::vec3(0, 0.02f, 0.04f), j.lAnkle + toe - glm::vec3(0, 0.02f, 0), 0.1f,
                              0.07f, {0, 1, 0}, shoe));
  out.boxes.push_back(Between(w, j.rAnkle - glm::vec3(0, 0.02f, 0.04f), j.rAnkle + toe - glm::vec3(0, 0.02f, 0), 0.1f,
                              0.07f, {0, 1, 0}, shoe));
  // Neck and head, then what is on it: a helmet for the batsmen, a wide hat for the umpires,
  // a cap for the rest.
  out.boxes.push_back(Between(w, j.neck - j.up * 0.02f, j.neck + j.up * kNeck, 0.08f, 0.08f, f, k.skin));
  out.spheres.push_back(Ball(w, j.head, glm::vec3(kHeadRadius * 2), k.skin));
  // Headgear is placed from here, 0.045 m above the head's centre along the torso's up. Its
  // position follows the lean, but the spheres are not turned and stay level in the figure's
  // space.
  const glm::vec3 crown = j.head + j.up * 0.045f;
  if (batsman) {
    out.spheres.push_back(Ball(w, crown - f * 0.01f, glm::vec3(0.27f, 0.24f, 0.28f), k.trim));
    // This thin plate sits 0.12 m in front of the head's centre, just clear of the 0.11 m head
    // radius.
    out.boxes.push_back(Between(w, j.head + f * 0.12f - j.up * 0.07f, j.head + f * 0.12f + j.up * 0.03f, 0.18f, 0.02f,
                                f, glm::vec3(0.6f, 0.6f, 0.62f)));
  } else if (umpire) {
    out.spheres.push_back(Ball(w, crown + j.up * 0.03f, glm::vec3(0.2f, 0.12f, 0.2f), white));
    out.boxes.push_back(Between(w, crown, crown + j.up * 0.012f, 0.36f, 0.36f, f, white));
  } else {
    out.spheres.push_back(Ball(w, crown, glm::vec3(0.235f, 0.17f, 0.235f), k.trim));
    out.boxes.push_back(Between(w, crown + f * 0.1f, crown + f * 0.1f + j.up * 0.012f, 0.16f, 0.1f, f, k.trim));
  }
  if (spec.holdsBat) {
    BatPlace bat = spec.bat;
    if (!spec.batOnPath) {
      // Carried in the right hand, blade down.
      bat.centre = j.rHand - glm::vec3(0, kBladeLength * 0.5f + kHandle * 0.55f, 0);
      bat.angles = {0, 0, 0};
    }
    const glm::mat4 blade = BatBladeTransform(bat);
    out.boxes.push_back({w * blade, glm::vec4(0.86f, 0.74f, 0.5f, 1)});
    const glm::mat4 turn = EulerRotation(bat.angles);
    // Half the blade and half the handle, 0.43 m from the blade's centre, makes the handle begin
    // exactly where the blade ends.
    const glm::vec3 handleMid = bat.centre + Turn(turn, {0, kBladeLength * 0.5f + kHandle * 0.5f, 0});
    out.boxes.push_back(
        {w * glm::translate(glm::mat4(1), handleMid) * turn * glm::scale(glm::mat4(1), {0.035f, kHandle, 0.035f}),
         glm::vec4(0.15f, 0.15f, 0.17f, 1)});
  }
}

}  // namespace desktop
