#pragma once
// An articulated low-poly person from a pose: joint points by forward kinematics, then boxes
// between them (limbs, torso, pads, bat) and spheres (head, helmet, cap), each a model matrix
// and a colour for the instanced draw. The striker's hands hold the bat where the stroke's
// bat path puts it and his shins stand where its leg tracks do. No OpenGL here.
#include <glm/glm.hpp>
#include <vector>

#include "desktop/ground/pose_set.h"

namespace desktop {

enum class FigureRole { Batsman, Bowler, Fielder, Keeper, Umpire };

struct Kit {
  glm::vec3 shirt{0.9f}, trousers{0.85f}, trim{0.2f}, skin{0.6f, 0.45f, 0.35f};
};

// One instance of a unit shape (a cube or sphere centred on the origin, size 1).
struct PartInstance {
  glm::mat4 model{1};
  glm::vec4 colour{1};
};
struct FigureParts {
  std::vector<PartInstance> boxes, spheres;
  void clear() {
    boxes.clear();
    spheres.clear();
  }
};

// The bat in the figure's frame: the blade's centre and its Euler angles (degrees, the
// scene's convention).
struct BatPlace {
  glm::vec3 centre{0};
  glm::vec3 angles{0};
};

struct FigureSpec {
  glm::mat4 world{1};  // feet on the origin, facing +z
  FigureRole role = FigureRole::Fielder;
  Kit kit;
  Pose pose;
  bool holdsBat = false;  // a batsman: the bat is drawn in his hands
  BatPlace bat;           // with a path: the hands go to its handle
  bool batOnPath = false;
  bool legsOnPath = false;         // the shins stand on the stroke's leg tracks
  glm::vec3 frontShin{0}, backShin{0};  // shin centres in the figure's frame
};

// The joint points in the figure's frame.
struct Joints {
  glm::vec3 pelvis, neck, head;
  glm::vec3 lShoulder, rShoulder, lElbow, rElbow, lHand, rHand;
  glm::vec3 lHip, rHip, lKnee, rKnee, lAnkle, rAnkle;
  glm::vec3 up, forward;  // the upper body's axes
};

// The blade's transform in the figure's frame (unit cube scaled to the blade).
glm::mat4 BatBladeTransform(const BatPlace& bat);
// Where the hands hold the bat, in the figure's frame.
glm::vec3 BatGrip(const BatPlace& bat);

Joints ComputeJoints(const FigureSpec& spec);
void AppendFigure(const FigureSpec& spec, FigureParts& out);

// A rotation in the scene's Euler convention (degrees: heading about y, pitch about x, roll
// about z; roll first, then pitch, then heading).
glm::mat4 EulerRotation(const glm::vec3& degrees);

}  // namespace desktop
