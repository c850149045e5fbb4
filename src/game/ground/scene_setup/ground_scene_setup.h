#pragma once
// The in-ground controller's scene side: when the ground scene starts it finds every
// object by name, builds the shadow lists and fills the kit tables; at every innings and
// over the match calls NewInnings and NewOver (kits, umpires' looks, the computer bowler's
// side); every frame it puts the figures where the players are, their shadows below them
// and hands the field map to the match; at the end of the match it stages the closing view.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/random.h"
#include "engine/store/key_value_store.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/scene_setup/figure_placement.h"
#include "game/ground/scene_setup/ground_objects.h"
#include "game/ground/scene_setup/kit_colours.h"
#include "game/ground/scene_setup/shadows.h"
#include "game/ground/scene_setup/umpire_looks.h"
#include "game/match/preview_field_map.h"

namespace crease {

struct GroundSceneOptions {
  uint64_t seed = 1;
  bool showShadows = true;
  int playModeSelected = 0;
};

class GroundSceneSetup {
 public:
  // The ground's step of the end-of-match view.
  static constexpr int kFireworksAction = 22;

  // Scene start. SceneError naming the first object the scene lacks. `fielding` may be
  // null (a ground without fielders: the figures stay where the scene put them).
  GroundSceneSetup(const GroundSceneParts& scene, GroundController& controller, GroundFielding* fielding,
                   GroundSceneOptions options);

  // The innings starts: fielders on, main camera home, confidence, the bowler's side and the
  // umpires drawn, both sides dressed. Reads the sides from CONTROLLER.
  void NewInnings();
  // The over starts: "CTBowler" forgotten, randomBowler drawn, the computer bowler's side
  // drawn, the umpires exchange looks, every hidden fielder shown.
  void NewOver(engine::KeyValueStore* preferences);
  void ShowAllPlayers();
  // The match is over: batsmen and umpires off, the fielders gather and walk off, only
  // the main camera on, moved to x 48, z -43.
  void fireworksStarted();

  // Every frame after the ground's own step.
  void Frame();
  void UpdateShadowsAndPreview();
  void UpdatePreview();
  // The match model's UpdatePreview.
  std::function<void(const PreviewFieldMap&)> onPreview;

  GroundObjects objects;
  GroundShadows shadows;
  KitTables kits;
  UmpireLooks umpires;
  std::string battingTeam, bowlingTeam;
  bool batsmanConfidenceLevel = false;
  bool newInning = false;
  int randomBowler = 0;
  bool canShowPartnerShip = true;
  bool fireworksShown = false;

 private:
  void SetBowlerSide(std::string side);
  void DressSides();
  engine::Random Draws(uint64_t purpose, uint64_t over) const;

  GroundController& controller_;
  GroundFielding* fielding_;
  GroundSceneOptions options_;
  FigurePlacement placement_;
  bool mapSent_ = false, mapBallReleased_ = false;
  engine::Vec3 mainCameraHome_, mainCameraTurn_;
};

}  // namespace crease
