/*
 * Builds the ground a delivery is played on and then tests its data. GroundScene::Load reads the
 * scene, the settings and the clip table from one assets folder, looks up the objects by path and
 * keeps raw pointers to them; a fault ends the load with an exception. Check needs a loaded
 * GroundScene, because it reads the release marker and the striker through those pointers. It
 * gathers faults as text instead of stopping at the first, covering run-up events, leg tracks and
 * where the bat is when a stroke meets the ball.
 */
#include "game/ground/delivery/ground_scene.h"

#include <cmath>
#include <sstream>

#include "engine/asset_reader.h"
#include "engine/scene/scene_file.h"
#include "game/ground/delivery/shot_variables.h"

namespace crease {

GroundSettings GroundSettings::Load(const std::string& path) {
  engine::AssetReader r(path);
  const auto doc = engine::AssetReader::ParseFile(path);
  // These eight keys are the same ones read below, so a new setting has to be added in both
  // places.
  r.ExpectObject(doc, "", {"timeBetweenBalls", "topEdge", "initRotationSpeed", "rotationSpeed",
                           "groundFriction", "groundRadius", "groundBannerRadius",
                           "boundaryFenceHeight"});
  GroundSettings s;
  s.timeBetweenBalls = r.Number(doc, "timeBetweenBalls", "");
  s.topEdge = r.Bool(doc, "topEdge", "");
  s.initRotationSpeed = r.Number(doc, "initRotationSpeed", "");
  s.rotationSpeed = r.Number(doc, "rotationSpeed", "");
  s.groundFriction = r.Number(doc, "groundFriction", "");
  s.limits.groundRadius = r.Number(doc, "groundRadius", "");
  s.limits.groundBannerRadius = r.Number(doc, "groundBannerRadius", "");
  s.limits.boundaryFenceHeight = r.Number(doc, "boundaryFenceHeight", "");
  // The range checks run after every key has been read. Zero is allowed here, so balls may follow
  // each other without a pause.
  if (s.timeBetweenBalls < 0) r.Fail("/timeBetweenBalls", "must not be negative");
  if (s.groundFriction < 0 || s.groundFriction >= 100) r.Fail("/groundFriction", "must be in [0, 100)");
  // The banner radius must be strictly larger: a ground radius of 70 with a banner radius of 70
  // fails, 70 with 72 passes. A ground radius of zero or less is reported under the same path.
  if (s.limits.groundRadius <= 0 || s.limits.groundBannerRadius <= s.limits.groundRadius)
    r.Fail("/groundBannerRadius", "the boards must stand beyond the rope");
  return s;
}

// The stored object pointers refer into the scene that the result itself owns, so they must not be
// used after the GroundScene is gone.
std::unique_ptr<GroundScene> GroundScene::Load(const std::string& assetsDir) {
  auto g = std::make_unique<GroundScene>();
  g->sceneFile = assetsDir + "/scenes/ground.json";
  g->clipFile = assetsDir + "/animation/ground_clips.json";
  g->scene = engine::LoadSceneFile(g->sceneFile);
  g->settings = GroundSettings::Load(assetsDir + "/scenes/ground_settings.json");
  g->clips = engine::ClipTable::LoadFile(g->clipFile);
  engine::Scene& s = *g->scene;
  // Prefixes the folder, so marker("stump1Crease") finds "Markers/stump1Crease". Require gives a
  // reference, and its address is what the fields keep.
  auto marker = [&](const char* name) { return &s.Require(std::string("Markers/") + name); };
  g->ball = &s.Require("Ball");
  g->bowlingSpotGO = &s.Require("BowlingSpot");
  g->striker = &s.Require("Striker");
  g->bat = &s.Require("Striker/Bat");
  g->bowler = &s.Require("Bowler");
  g->nonStriker = &s.Require("NonStriker");
  g->keeper = &s.Require("Keeper");
  g->hideableObjects = &s.Require("Tessel/HideableObjects");
  g->stump1 = &s.Require("Stumps/Stump1");
  g->stump2 = &s.Require("Stumps/Stump2");
  // Unlike Require, FindCollider signals a missing collider with null, hence the explicit test
  // that turns it into an error at load time.
  g->batCollider = g->bat->FindCollider("BatCollider");
  if (!g->batCollider) throw engine::SceneError(g->sceneFile + ": Striker/Bat has no BatCollider");
  // Each leg object must carry a collider with the object's own name. The loop only proves that
  // they exist; the objects themselves are stored just below.
  for (const char* leg : {"LeftLowerLeg", "RightLowerLeg", "LeftUpperLeg", "RightUpperLeg"}) {
    if (!s.Require(std::string("Striker/") + leg).FindCollider(leg))
      throw engine::SceneError(g->sceneFile + ": Striker/" + leg + " has no contact volume " + leg);
  }
  // Left is taken as the front leg here whatever the batting hand, which matches a right-hander
  // facing the bowler.
  g->frontShin = &s.Require("Striker/LeftLowerLeg");
  g->frontThigh = &s.Require("Striker/LeftUpperLeg");
  g->backShin = &s.Require("Striker/RightLowerLeg");
  g->backThigh = &s.Require("Striker/RightUpperLeg");
  if (!g->stump1->FindCollider("Stump1Collider") || !g->stump2->FindCollider("Stump2Collider"))
    throw engine::SceneError(g->sceneFile + ": the stumps need Stump1Collider and Stump2Collider");
  // The result is dropped on purpose: the call is there so that a scene without this object fails
  // to load.
  s.Require("Black Board Ad");
  g->ballOriginGO = marker("ballOriginGO");
  g->ballSpotAtCreaseLine = marker("ballSpotAtCreaseLine");
  g->ballSpotAtStump = marker("ballSpotAtStump");
  g->stump1Crease = marker("stump1Crease");
  g->RHBatsmanMaxBowlLimitGO = marker("RHBatsmanMaxBowlLimitGO");
  g->RHBatsmanMinBowlLimitGO = marker("RHBatsmanMinBowlLimitGO");
  g->LHBatsmanMaxBowlLimitGO = marker("LHBatsmanMaxBowlLimitGO");
  g->LHBatsmanMinBowlLimitGO = marker("LHBatsmanMinBowlLimitGO");
  g->userBowlingMinLimit = marker("userBowlingMinLimit");
  g->userBowlingMaxLimit = marker("userBowlingMaxLimit");
  g->hideBowlingInterfaceSpot = marker("hideBowlingInterfaceSpot");
  g->shotActivationMinLimit = marker("shotActivationMinLimit");
  g->shotActivationMaxLimit = marker("shotActivationMaxLimit");
  g->RHBatsmanForwardLimit = marker("RHBatsmanForwardLimit");
  g->RHBatsmanBackwardLimit = marker("RHBatsmanBackwardLimit");
  g->LHBatsmanForwardLimit = marker("LHBatsmanForwardLimit");
  g->LHBatsmanBackwardLimit = marker("LHBatsmanBackwardLimit");
  g->ballTimingOrigin = marker("ballTimingOrigin");
  g->ballTimingFirstBounce = marker("ballTimingFirstBounce");
  g->groundCenterPoint = marker("groundCenterPoint");
  g->RHBMinWideLimit = marker("RHBMinWideLimit");
  g->LHBMaxWideLimit = marker("LHBMaxWideLimit");
  g->runnerInitPosition = marker("runnerInitPosition");
  g->mainUmpireInitPosition = marker("mainUmpireInitPosition");
  g->keeperStandingPoint = marker("keeperStandingPoint");
  // These edges sit under Striker and not under Markers, so the marker helper cannot find them.
  g->batsmanLeftShoeBackEdge = &s.Require("Striker/batsmanLeftShoeBackEdge");
  g->batsmanRightShoeBackEdge = &s.Require("Striker/batsmanRightShoeBackEdge");
  g->batsmanLeftLegEdge = &s.Require("Striker/batsmanLeftLegEdge");
  // The centre comes from the scene and not from the settings file. This must follow both the
  // marker lookup and the settings load, since assigning the settings afterwards would overwrite
  // it.
  g->settings.limits.groundCenterPoint = g->groundCenterPoint->Position();
  return g;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& GroundScene::DeliveryClipNames() {
  static const std::vector<std::string> names = {
      RunUpClipName("fast"), RunUpClipName("medium"), RunUpClipName("spin"), "followThrough",
      "PitchlineLite_BatsmanStanceReady", "PitchlineLite_BatsmanTapLoop",
      "PitchlineLite_BatsmanIdle", "bt6Forward", "bt6Backward", kLeaveStroke, "getReady",
      "getReadyForSpin", "waitForBall", "appealFast", "appealSpin", "getReadyNew",
      "BackToCreaseNew"};
  return names;
}

// RunUpClipName("spin") gives "Tessel_spinPaceBowling01". The 0 is fixed text, so animNumber 10
// would give "010".
std::string GroundScene::RunUpClipName(const std::string& bowlerType, int animNumber) {
  return "Tessel_" + bowlerType + "PaceBowling0" + std::to_string(animNumber);
}

// An empty result means that none of these tests found a fault. A clip with several faults can add
// several entries.
std::vector<std::string> GroundScene::Check() const {
  std::vector<std::string> problems;
  for (const std::string& name : DeliveryClipNames())
    if (!clips.Find(name)) problems.push_back(clipFile + ": no clip \"" + name + "\"");
  for (const char* kind : {"fast", "medium", "spin"}) {
    const engine::Clip* runUp = clips.Find(RunUpClipName(kind));
    // A missing run-up is already in the list, because DeliveryClipNames includes all three of
    // them.
    if (!runUp) continue;
    // The front foot must land on exactly this frame: 78 for fast, 156 for medium and spin.
    const int foot = std::string(kind) == "fast" ? 78 : 156;
    bool hasFoot = false, hasRelease = false;
    for (const auto& e : runUp->events) {
      hasFoot |= e.name == "FreezeTheBowlingSpot" && e.frame == foot;
      // The release must come strictly later than the foot. For a fast bowler an event at frame 78
      // does not count, one at 79 does.
      hasRelease |= e.name == "ReleaseTheBall" && e.frame > foot;
    }
    if (!hasFoot)
      problems.push_back(clipFile + ": clip \"" + runUp->name + "\" needs FreezeTheBowlingSpot at frame " +
                         std::to_string(foot));
    if (!hasRelease)
      problems.push_back(clipFile + ": clip \"" + runUp->name + "\" needs ReleaseTheBall after the front foot");
  }
  // Without its leg tracks a stroke would leave the pads where the stance put them.
  auto needLegs = [&](const engine::Clip& clip) {
    for (const char* track : {kFrontLegTrack, kBackLegTrack})
      if (!clip.FindTrack(track))
        problems.push_back(clipFile + ": clip \"" + clip.name + "\" has no \"" + track + "\" track");
  };
  if (const engine::Clip* leave = clips.Find(kLeaveStroke)) needLegs(*leave);
  const engine::Vec3 release = ballOriginGO->Position();
  for (const std::string& stroke : ShotVariables::StrokeNames()) {
    const std::string clipName = StrokeClipName(stroke);
    const engine::Clip* clip = clips.Find(clipName);
    if (!clip) {
      problems.push_back(clipFile + ": no clip \"" + clipName + "\" for the stroke " + stroke);
      continue;
    }
    // The legs are tested before the bat, so that a clip with no bat track still has its missing
    // leg tracks reported.
    needLegs(*clip);
    const engine::ClipTrack* track = clip->FindTrack("bat");
    const float frame = ShotVariables::OptimalShotFrame(stroke);
    if (!track) {
      problems.push_back(clipFile + ": clip \"" + clipName + "\" has no \"bat\" track");
      continue;
    }
    // A contact frame equal to the clip's length passes. Beyond it there is no authored pose to
    // compare, so the distance test is skipped.
    if (frame > clip->frames) {
      problems.push_back(clipFile + ": clip \"" + clipName + "\" is shorter than its contact frame");
      continue;
    }
    // The bat at the contact frame, where a right-hander's striker stands.
    const engine::Vec3 at = striker->TransformPoint(track->Sample(engine::FrameTime(frame)));
    // Only x and z count, so the height of the bat at contact has no effect on this test.
    const float dx = at.x - release.x, dz = at.z - release.z;
    const float ground = std::sqrt(dx * dx + dz * dz);
    const float length = ShotVariables::OptimalShotLength(stroke);
    // A tenth of a metre of slack is allowed either way: for a stroke length of 18 m, 18.08 passes
    // and 18.2 is reported.
    if (std::fabs(ground - length) > 0.1f) {
      std::ostringstream msg;
      msg << clipFile << ": clip \"" << clipName << "\": the bat at frame " << frame << " is "
          << ground << " m from the release point, the stroke meets the ball at " << length;
      problems.push_back(msg.str());
    }
  }
  return problems;
}

}  // namespace crease
