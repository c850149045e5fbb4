#pragma once
// The ground scene as the delivery reads it: the scene file with its markers and contact
// volumes, the clip table and the ground's settings. Every object the delivery looks up is
// found when the ground loads; a missing one is an error naming it, never an empty object.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_table.h"
#include "engine/scene/scene.h"
#include "game/ground/delivery/batted_ball.h"

namespace crease {

struct GroundSettings {
  float timeBetweenBalls = 0.5f;
  bool topEdge = false;
  float initRotationSpeed = 180;
  float rotationSpeed = 90;
  float groundFriction = kDefaultGroundFriction;
  GroundLimits limits;
  // AssetError naming the file and JSON path of a fault.
  static GroundSettings Load(const std::string& path);
};

class GroundScene {
 public:
  // Loads <assets>/scenes/ground.json, ground_settings.json and
  // <assets>/animation/ground_clips.json. AssetError, SceneError or AnimationError on a fault.
  static std::unique_ptr<GroundScene> Load(const std::string& assetsDir);

  // Problems of the loaded data that loading alone does not find: clips the delivery plays
  // that are missing, stroke clips whose bat is not at the stroke's meeting point at its
  // contact frame, and stroke clips (and the leave) that do not move the legs. Each names the
  // file and the clip.
  std::vector<std::string> Check() const;

  std::unique_ptr<engine::Scene> scene;
  engine::ClipTable clips;
  GroundSettings settings;
  std::string sceneFile, clipFile;

  engine::SceneObject *ball, *bowlingSpotGO, *striker, *bat, *bowler, *nonStriker, *keeper;
  engine::SceneObject *hideableObjects, *stump1, *stump2;
  engine::Collider* batCollider;
  // The striker's legs: shin and thigh of the front leg (toward the bowler), then of the back
  // leg. Stroke clips move each shin with a track ("frontLeg", "backLeg"); a thigh keeps its
  // place relative to its shin.
  engine::SceneObject *frontShin, *frontThigh, *backShin, *backThigh;
  engine::SceneObject *ballOriginGO, *ballSpotAtCreaseLine, *ballSpotAtStump, *stump1Crease;
  engine::SceneObject *RHBatsmanMaxBowlLimitGO, *RHBatsmanMinBowlLimitGO;
  engine::SceneObject *LHBatsmanMaxBowlLimitGO, *LHBatsmanMinBowlLimitGO;
  engine::SceneObject *userBowlingMinLimit, *userBowlingMaxLimit, *hideBowlingInterfaceSpot;
  engine::SceneObject *shotActivationMinLimit, *shotActivationMaxLimit;
  engine::SceneObject *RHBatsmanForwardLimit, *RHBatsmanBackwardLimit;
  engine::SceneObject *LHBatsmanForwardLimit, *LHBatsmanBackwardLimit;
  engine::SceneObject *ballTimingOrigin, *ballTimingFirstBounce, *groundCenterPoint;
  engine::SceneObject *RHBMinWideLimit, *LHBMaxWideLimit;
  engine::SceneObject *batsmanLeftShoeBackEdge, *batsmanRightShoeBackEdge, *batsmanLeftLegEdge;
  engine::SceneObject *runnerInitPosition, *mainUmpireInitPosition, *keeperStandingPoint;

  // Names of the clips the delivery plays besides the strokes.
  static const std::vector<std::string>& DeliveryClipNames();
  // The tracks that move the striker's shins.
  static constexpr const char* kFrontLegTrack = "frontLeg";
  static constexpr const char* kBackLegTrack = "backLeg";
  static std::string RunUpClipName(const std::string& bowlerType, int animNumber = 1);
};

}  // namespace crease
