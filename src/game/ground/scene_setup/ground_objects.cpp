/*
 * Resolves the scene's object paths to pointers once, so later code need not search by name.
 * GroundSceneParts looks through two scenes as if they were one, and GroundObjects::Find first
 * requires each path in Names, then stores the pointers. The pointers do not own their objects, so
 * the scenes must outlive any GroundObjects taken from them.
 */
#include "game/ground/scene_setup/ground_objects.h"

namespace crease {

engine::SceneObject* GroundSceneParts::Find(const std::string& path) const {
  // The ground part wins when both parts hold the same path; the fielding part is asked only after
  // a miss.
  if (engine::SceneObject* o = ground_.Find(path)) return o;
  return fielding_.Find(path);
}

engine::SceneObject& GroundSceneParts::Require(const std::string& path) const {
  // Turns a null result into an exception, so callers can use the reference without a check.
  if (engine::SceneObject* o = Find(path)) return *o;
  throw engine::SceneError("the ground scene has no object '" + path + "'");
}

namespace {

std::string FielderName(int i) { return "Fielders/Fielder" + std::to_string(i); }

// Markers the fielding side reads by name while it plays: the runners' lanes and the
// keeper's start and stumping spots.
const char* const kFieldingMarkers[] = {
    "RHBStickerRunningSpot",       "RHBNonStickerRunningSpot",
    "RunnerStickerRunningSpot",    "RunnerNonStickerRunningSpot",
    "WicketKeeperInitPos4RHBFast", "WicketKeeperInitPos4LHBFast",
    "WicketKeeperInitPos4RHBSpin", "WicketKeeperInitPos4LHBSpin",
    "WicketKeeperStraightBallStumpingPos", "WicketKeeperOffSideBallStumpingPos",
    "WicketKeeperLegSideBallStumpingPos",
};

}  // namespace

const std::vector<std::string>& GroundObjects::Names() {
  // The list is built on the first call and shared afterwards, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    // The upper bound takes in the bowler's-end fielder: with nine fielders the names run from
    // Fielder1 to Fielder10.
    for (int i = 1; i <= noOfFielders + 1; ++i) n.push_back(FielderName(i));
    for (const char* s :
         {"WicketKeeper", "Batsman", "Runner", "Bowler", "MainUmpire", "SideUmpire", "Ball", "Stumps/Stump1",
          "Stumps/Stump2", "Stumps/Stump1Crease", "Stumps/Stump2Crease", "Stumps/Stump1Spot", "Stumps/Stump2Spot"})
      n.push_back(s);
    // These markers have no pointer in GroundObjects. Listing them here makes a missing one fail
    // at scene start instead of during play.
    for (const char* s : kFieldingMarkers) n.push_back(s);
    for (const char* s :
         {"Ground", "Cameras/mainCamera", "Cameras/leftSideCamera", "Cameras/rightSideCamera",
          "Cameras/umpireCamera", "Cameras/closeUpCamera", "Cameras/introCamera", "Cameras/ultraMotionCamera",
          "Cameras/replayCamera", "Cameras/previewCamera", "ReplayController", "Tessel/HideableObjects",
          "ShadowHolder"})
      n.push_back(s);
    return n;
  }();
  return names;
}

GroundObjects GroundObjects::Find(const GroundSceneParts& scene) {
  // Every name is checked first, so the error names the first one missing.
  for (const std::string& name : Names()) scene.Require(name);
  GroundObjects o;
  // Indices match the numbers in the names, so slot 0 stays null and loops over fielders must
  // start at 1.
  for (int i = 1; i <= noOfFielders + 1; ++i) o.fielders[i] = &scene.Require(FielderName(i));
  // Goes through Require, so no pointer set this way is null. A path added below belongs in Names
  // too, or its absence is reported only after the whole list has passed.
  auto get = [&](const char* name) { return &scene.Require(name); };
  o.wicketKeeper = get("WicketKeeper");
  o.batsman = get("Batsman");
  o.runner = get("Runner");
  o.bowler = get("Bowler");
  o.mainUmpire = get("MainUmpire");
  o.sideUmpire = get("SideUmpire");
  o.ball = get("Ball");
  o.stump1 = get("Stumps/Stump1");
  o.stump2 = get("Stumps/Stump2");
  o.stump1Crease = get("Stumps/Stump1Crease");
  o.stump2Crease = get("Stumps/Stump2Crease");
  o.stump1Spot = get("Stumps/Stump1Spot");
  o.stump2Spot = get("Stumps/Stump2Spot");
  o.ground = get("Ground");
  o.replayController = get("ReplayController");
  o.hideableObjects = get("Tessel/HideableObjects");
  o.shadowHolder = get("ShadowHolder");
  o.mainCamera = get("Cameras/mainCamera");
  o.leftSideCamera = get("Cameras/leftSideCamera");
  o.rightSideCamera = get("Cameras/rightSideCamera");
  o.umpireCamera = get("Cameras/umpireCamera");
  o.closeUpCamera = get("Cameras/closeUpCamera");
  o.introCamera = get("Cameras/introCamera");
  o.ultraMotionCamera = get("Cameras/ultraMotionCamera");
  o.replayCamera = get("Cameras/replayCamera");
  o.previewCamera = get("Cameras/previewCamera");
  return o;
}

}  // namespace crease
