/*
 * Drives the scene objects from the match state in CONTROLLER and the ground controller's current
 * action. The constructor resolves objects and records the camera's home, NewInnings and NewOver
 * reset looks and draws, and Frame then copies simulated positions to figures, refreshes shadows
 * and sends the map when something changed. fireworksStarted switches the action, which moves
 * Frame onto its closing path. Draws are keyed by seed, purpose, innings and over, so they do not
 * depend on how many draws were made elsewhere.
 */
#include "game/ground/scene_setup/ground_scene_setup.h"

#include "game/core/controller.h"
#include "game/ground/scene_setup/end_of_match.h"
#include "game/ground/scene_setup/field_map.h"
#include "game/ground/scene_setup/figure_placement.h"

namespace crease {

using C = CONTROLLER;

namespace {

// Purposes of the set-up's draws, each its own stream per innings (and over).
constexpr uint64_t kDrawInnings = 0x1e1d5ull;
constexpr uint64_t kDrawOver = 0x0fe25ull;
constexpr uint64_t kDrawGather = 0x6a74e5ull;

// Strips blanks, tabs and line ends from both ends. For "  Nepal " the first kept index is 2 and
// the last 6, so five characters are copied; a string of blanks gives an empty one.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Whether the ground's step refreshes the shadows and the field map.
bool StepShowsField(int action) {
  // The closing view's action is not listed, so Frame tests for it separately.
  switch (action) {
    case -10: case -2: case -1: case 0: case 2: case 3: case 4: return true;
    default: return false;
  }
}

}  // namespace

GroundSceneSetup::GroundSceneSetup(const GroundSceneParts& scene, GroundController& controller,
                                   GroundFielding* fielding, GroundSceneOptions options)
    : objects(GroundObjects::Find(scene)), controller_(controller), fielding_(fielding), options_(options) {
  shadows.Build(scene, options_.showShadows);
  kits = KitTablesForMode(options_.playModeSelected);
  // Saved before anything here moves the camera, because NewInnings restores this pose.
  mainCameraHome_ = objects.mainCamera->Position();
  mainCameraTurn_ = objects.mainCamera->localEulerAngles();
  for (engine::SceneObject* camera : {objects.leftSideCamera, objects.rightSideCamera, objects.previewCamera,
                                      objects.umpireCamera, objects.closeUpCamera})
    camera->SetActive(false);
  // The bowler's-end fielder comes on only when a ball needs him.
  objects.fielders[noOfFielders + 1]->SetVisible(false);
  umpires.Apply(*objects.mainUmpire, *objects.sideUmpire);
}

// Makes a new generator each time: the same purpose and over within an innings replay the same
// values.
engine::Random GroundSceneSetup::Draws(uint64_t purpose, uint64_t over) const {
  return engine::Random::Stream(options_.seed, {purpose, static_cast<uint64_t>(C::currentInnings), over});
}

void GroundSceneSetup::SetBowlerSide(std::string side) { controller_.bowlerSide = std::move(side); }

void GroundSceneSetup::NewInnings() {
  for (int i = 1; i <= noOfFielders; ++i) objects.fielders[i]->SetActive(true);
  objects.wicketKeeper->SetActive(true);
  newInning = true;
  objects.mainCamera->SetPosition(mainCameraHome_);
  objects.mainCamera->SetLocalEulerAngles(mainCameraTurn_);
  objects.replayCamera->SetActive(false);
  objects.leftSideCamera->SetActive(false);
  objects.rightSideCamera->SetActive(false);
  batsmanConfidenceLevel = C::BattingTeamIndex == C::myTeamIndex && C::isConfidenceLevel;
  engine::Random draw = Draws(kDrawInnings, 0);
  SetBowlerSide(draw.Range(0.0f, 10.0f) > 5 ? "right" : "left");
  umpires.Draw(draw.Range(0.0f, 10.0f));
  umpires.Apply(*objects.mainUmpire, *objects.sideUmpire);
  battingTeam = Trim(C::BattingTeamName);
  bowlingTeam = Trim(C::BowlingTeamName);
  C::battingTeamUniform = battingTeam;
  C::bowlingTeamUniform = bowlingTeam;
  DressSides();
  UpdateShadowsAndPreview();
}

// Fielder 10 is dressed even while hidden, so he has the right colours when a ball needs him.
void GroundSceneSetup::DressSides() {
  for (int i = 1; i <= noOfFielders + 1; ++i) ApplyKit(*objects.fielders[i], kits, C::BowlingTeamIndex);
  ApplyKit(*objects.wicketKeeper, kits, C::BowlingTeamIndex);
  ApplyKit(*objects.bowler, kits, C::BowlingTeamIndex);
  ApplyKit(*objects.batsman, kits, C::BattingTeamIndex);
  ApplyKit(*objects.runner, kits, C::BattingTeamIndex);
}

void GroundSceneSetup::NewOver(engine::KeyValueStore* preferences) {
  if (preferences && preferences->HasKey("CTBowler")) preferences->DeleteKey("CTBowler");
  const int balls = C::TeamList.empty() ? 0 : C::TeamList.at(C::BattingTeamIndex).currentMatchBalls;
  // Whole division gives the over's number: 17 balls fall in over 2. An empty team list counts as
  // over 0.
  engine::Random draw = Draws(kDrawOver, static_cast<uint64_t>(balls / 6));
  randomBowler = draw.RangeInclusive(1, 2);
  const bool computerBowls = C::BowlingTeamIndex != C::myTeamIndex;
  // Drawn after randomBowler, so skipping it when the player's side bowls leaves randomBowler
  // unchanged.
  if (computerBowls) SetBowlerSide(draw.Range(0.0f, 10.0f) <= 5 ? "left" : "right");
  canShowPartnerShip = true;
  // The swap must come before Apply, which puts the exchanged looks on the figures.
  umpires.Swap();
  umpires.Apply(*objects.mainUmpire, *objects.sideUmpire);
  ShowAllPlayers();
}

// Leaves out the bowler's-end fielder, whose visibility is handled separately.
void GroundSceneSetup::ShowAllPlayers() {
  for (int i = 1; i <= noOfFielders; ++i) objects.fielders[i]->SetVisible(true);
  objects.wicketKeeper->SetVisible(true);
}

void GroundSceneSetup::fireworksStarted() {
  fireworksShown = true;
  for (engine::SceneObject* figure : {objects.batsman, objects.runner, objects.mainUmpire, objects.sideUmpire})
    figure->SetVisible(false);
  // Gathers the simulated figures only; the scene figures follow when Frame next places them.
  if (fielding_) {
    engine::Random draw = Draws(kDrawGather, 0);
    gatherFielders(fielding_->fielded().fielders(), draw);
  }
  objects.fielders[noOfFielders + 1]->SetVisible(false);
  controller_.action = kFireworksAction;
  for (engine::SceneObject* camera :
       {objects.previewCamera, objects.leftSideCamera, objects.rightSideCamera, objects.umpireCamera,
        objects.closeUpCamera, objects.introCamera, objects.ultraMotionCamera, objects.replayCamera})
    camera->SetActive(false);
  objects.mainCamera->SetActive(true);
  ShowAllPlayers();
  // Only x and z change; the camera keeps its height.
  const engine::Vec3 at = objects.mainCamera->Position();
  objects.mainCamera->SetPosition({48, at.y, -43});
}

void GroundSceneSetup::Frame() {
  const bool closing = controller_.action == kFireworksAction;
  // Between balls (and in the steps that show no field) nobody on the ground moves.
  if (!closing && !StepShowsField(controller_.action)) return;
  bool moved = false;
  if (fielding_) {
    // Walking comes before placing, so the scene figures show this frame's step and not the last
    // one.
    if (closing) WalkGatheredFielders(fielding_->fielded().fielders());
    moved = placement_.PlaceFigures(objects, controller_, *fielding_, closing);
  }
  // Runs after the figures are placed, so the shadows follow their new positions. The |= still
  // calls UpdateShadows when moved is already true, and a shadow change alone also renews the map,
  // which reads two fielders from their blobs.
  moved |= shadows.UpdateShadows();
  if (closing) return;
  // The map the match holds stays right until someone moves or the ball leaves the hand.
  if (moved || !mapSent_ || controller_.ballReleased != mapBallReleased_) UpdatePreview();
}

void GroundSceneSetup::UpdateShadowsAndPreview() {
  shadows.UpdateShadows();
  UpdatePreview();
}

void GroundSceneSetup::UpdatePreview() {
  // Recorded here and not in Frame, so a map sent by NewInnings also counts and is not repeated
  // without cause.
  mapSent_ = true;
  mapBallReleased_ = controller_.ballReleased;
  if (onPreview) onPreview(MakeFieldMap(objects, shadows, controller_.ballReleased));
}

}  // namespace crease
