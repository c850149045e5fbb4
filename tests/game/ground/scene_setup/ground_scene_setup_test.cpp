// The ground at each innings and over, and at the end of the match: the sides' kits, the
// umpires' looks, the bowler's side, the field map handed to the match, and the closing view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/match/game_model.h"
#include "game/match/ui_match_screens.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"
#include "game/sim/platform_match_clock.h"
#include "game/sim/screen_bot.h"
#include "game/sim/sim_match.h"

namespace crease {
namespace {

using C = CONTROLLER;
using engine::Rgba;
using engine::Vec3;

// A ground for a match of the World Cup sides: team 0 against team 1.
struct Ground {
  // The match state lives in statics of CONTROLLER, so it is reset before the teams are loaded and
  // again in the destructor; otherwise one test's sides and scores would leak into the next.
  explicit Ground(uint64_t seed, int mode = 0) {
    C::ResetToDefaults();
    SimOptions o;
    o.mode = mode;
    LoadSimTeams(o, store);
    C::PlayModeSelected = mode;
    scene = GroundScene::Load(engine::paths::AssetsDir());
    ground = std::make_unique<MatchGround>(platform, *scene, seed, 0.7f);
    ground->UsePreferences(&store);
  }
  ~Ground() { C::ResetToDefaults(); }
  // The player's side (team 0) bats or bowls.
  void Sides(bool playerBats) {
    // Has to run before NewInnings, which dresses the figures and draws the bowler from these
    // indices. It changes only the statics; nothing on the ground moves until an innings or over
    // begins.
    C::myTeamIndex = 0;
    C::opponentTeamIndex = 1;
    C::BattingTeamIndex = playerBats ? 0 : 1;
    C::BowlingTeamIndex = playerBats ? 1 : 0;
    // The spaces around the name are deliberate: the uniform lookup has to find the team in spite
    // of them, and the first test compares its result with the bare name.
    C::BattingTeamName = "  " + C::TeamList[C::BattingTeamIndex].teamName + " ";
    C::BowlingTeamName = C::TeamList[C::BowlingTeamIndex].teamName;
  }
  GroundSceneSetup& setUp() { return ground->SceneSetup(); }
  // The path has to exist in the scene, since the result of Find is dereferenced unchecked.
  engine::SceneObject& Get(const std::string& path) { return *setUpParts().Find(path); }
  GroundSceneParts setUpParts() {
    return GroundSceneParts(*scene->scene, const_cast<GroundFielding&>(ground->Fielding()).scene());
  }

  // Members are destroyed in reverse order, so the ground goes first, before the scene, platform
  // and store it was set up with.
  engine::MemoryStore store;
  engine::Platform platform;
  std::unique_ptr<GroundScene> scene;
  std::unique_ptr<MatchGround> ground;
};

TEST(GroundSceneSetup, NewInningsDressesTheBowlingSideInTheFieldAndTheBattingSideAtTheCrease) {
  Ground g(3);
  // Both rounds use one ground, so the second also proves that figures already dressed are dressed
  // again when the sides change over.
  for (bool playerBats : {true, false}) {
    SCOPED_TRACE(playerBats);
    g.Sides(playerBats);
    g.ground->NewInnings();
    const KitTables& kits = g.setUp().kits;
    auto expectKit = [&](const std::string& figure, int team) {
      const engine::Material& m = g.Get(figure).material();
      EXPECT_EQ(m.GetColor("_Color"), kits.teamUniformColor[team]) << figure;
      EXPECT_EQ(m.GetColor("_PatternColor"), kits.teamStripColor[team]) << figure;
      EXPECT_EQ(m.GetColor(kSkinProperty), kits.teamSkinColor[team]) << figure;
    };
    for (int i = 1; i <= 10; ++i) expectKit("Fielders/Fielder" + std::to_string(i), C::BowlingTeamIndex);
    for (const char* f : {"WicketKeeper", "Bowler"}) expectKit(f, C::BowlingTeamIndex);
    for (const char* f : {"Batsman", "Runner"}) expectKit(f, C::BattingTeamIndex);
    EXPECT_EQ(C::battingTeamUniform, C::TeamList[C::BattingTeamIndex].teamName);
    EXPECT_EQ(C::bowlingTeamUniform, C::TeamList[C::BowlingTeamIndex].teamName);
    // Team 1 wears the same shirt in both sets.
    EXPECT_EQ(g.Get(playerBats ? "Fielders/Fielder5" : "Batsman").material().GetColor("_Color"),
              (Rgba{113, 99, 8, 255}));
  }
}

TEST(GroundSceneSetup, TheBatsmanKeepsHisConfidenceOnlyWhenThePlayersSideBats) {
  Ground g(1);
  for (bool confident : {true, false})
    for (bool playerBats : {true, false}) {
      // The setting has to be in place before NewInnings, where the level is worked out. Of the
      // four combinations only a confident setting with the player's side batting leaves it on.
      C::isConfidenceLevel = confident;
      g.Sides(playerBats);
      g.ground->NewInnings();
      EXPECT_EQ(g.setUp().batsmanConfidenceLevel, confident && playerBats) << confident << playerBats;
    }
}

TEST(GroundSceneSetup, UmpiresExchangeLooksEveryOverAndNeverShareOne) {
  std::set<int> firstLooks;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Ground g(seed);
    g.Sides(true);
    g.ground->NewInnings();
    // Held by reference, so it shows the new looks after each NewOver, while the copy in before
    // keeps the old one for comparison.
    const UmpireLooks& u = g.setUp().umpires;
    firstLooks.insert(u.mainUmpireIndex);
    for (int over = 0; over < 5; ++over) {
      const int before = u.mainUmpireIndex;
      EXPECT_NE(u.mainUmpireIndex, u.sideUmpireIndex);
      EXPECT_EQ(*g.Get("MainUmpire").material().GetTexture("_MainTex"), UmpireLooks::umpireTexture[u.mainUmpireIndex]);
      EXPECT_EQ(*g.Get("SideUmpire").material().GetTexture("_MainTex"), UmpireLooks::umpireTexture[u.sideUmpireIndex]);
      g.ground->NewOver();
      // There are two looks, 0 and 1, so 1 - before is the other one: the umpires swap instead of
      // drawing afresh.
      EXPECT_EQ(u.mainUmpireIndex, 1 - before);
    }
  }
  EXPECT_EQ(firstLooks.size(), 2u) << "the innings' draw gives either look to the main umpire";
}

TEST(GroundSceneSetup, TheBowlersSideIsDrawnEachInningsAndEachOverTheComputerBowls) {
  int right = 0;
  std::set<std::string> computerOvers, playerOvers;
  std::set<int> randomBowlers;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Ground g(seed);
    g.Sides(true);
    g.ground->NewInnings();
    const std::string first = g.ground->Controller().bowlerSide;
    ASSERT_TRUE(first == "left" || first == "right");
    right += first == "right";
    // The same seed draws the same side.
    g.ground->NewInnings();
    EXPECT_EQ(g.ground->Controller().bowlerSide, first);
    // The computer bowls to the player's side: each over draws again.
    for (int over = 0; over < 3; ++over) {
      // Set again before each over, so that every pass proves NewOver removes the stored bowler
      // and not merely that it was missing.
      g.store.SetString("CTBowler", "spin");
      // The ball count moves on by six, giving 0, 6 and 12, so that each call starts a different
      // over of the innings.
      C::TeamList[C::BattingTeamIndex].currentMatchBalls = 6 * over;
      g.ground->NewOver();
      EXPECT_FALSE(g.store.HasKey("CTBowler"));
      computerOvers.insert(g.ground->Controller().bowlerSide);
      randomBowlers.insert(g.setUp().randomBowler);
    }
    // The player bowls: his side stays as it is over after over.
    g.Sides(false);
    // No new innings is started here, so the side to be kept is the one drawn for the computer's
    // last over.
    const std::string kept = g.ground->Controller().bowlerSide;
    for (int over = 0; over < 3; ++over) {
      C::TeamList[C::BattingTeamIndex].currentMatchBalls = 6 * over;
      g.ground->NewOver();
      EXPECT_EQ(g.ground->Controller().bowlerSide, kept);
    }
    playerOvers.insert(kept);
  }
  // A fair draw gives about 20 of 40. The wide limits only rule out a draw that is stuck or badly
  // skewed, and the seeds are fixed, so the count repeats from run to run.
  EXPECT_GE(right, 10);
  EXPECT_LE(right, 30);
  EXPECT_EQ(computerOvers, (std::set<std::string>{"left", "right"}));
  // Collected over all the computer's overs: the draw stays within 1 and 2 and reaches both.
  EXPECT_EQ(randomBowlers, (std::set<int>{1, 2}));
}

TEST(GroundSceneSetup, TheFieldMapHasItsKeysAndDropsTheBlobsWithoutShadows) {
  Ground g(5);
  g.Sides(true);
  PreviewFieldMap last;
  int maps = 0;
  // The callback keeps the latest map and counts them, which shows below that a new innings sends
  // exactly one.
  g.setUp().onPreview = [&](const PreviewFieldMap& m) {
    last = m;
    ++maps;
  };
  g.ground->NewInnings();
  ASSERT_EQ(maps, 1);
  g.Get("Fielders/Fielder7").SetPosition({-30, 0, 12});
  g.Get("Batsman").SetPosition({0.3f, 0, 9});
  // The figures were moved by hand, so the blobs have to be brought up to date along with the map;
  // some of its entries are read from the blobs and not from the figures.
  g.setUp().UpdateShadowsAndPreview();
  for (const char* key : {"Striker", "NonStriker", "field_01", "field_05", "field_09", "field_10", "field_11", "Ball"})
    EXPECT_NE(last.Find(key), nullptr) << key;
  EXPECT_EQ(*last.Find("field_07"), (Vec3{-30, 0, 12}));
  EXPECT_EQ(*last.Find("Striker"), (Vec3{0.3f, 0, 9}));
  // The keeper's entry comes from his shadow blob, unlike field_07 above, which is the figure's
  // own position.
  EXPECT_EQ(*last.Find("field_11"), g.Get("ShadowHolder/WicketKeeperShadow").Position());
  // Before the ball leaves the hand its icon stands on the bowler's-end fielder's blob.
  EXPECT_EQ(*last.Find("Ball"), *last.Find("field_10"));
  g.ground->Controller().ballReleased = true;
  g.Get("Ball").SetPosition({0.5f, 1, 3});
  g.setUp().UpdatePreview();
  // Once the ball is released the icon leaves the blob and follows the ball itself, height
  // included.
  EXPECT_EQ(*last.Find("Ball"), (Vec3{0.5f, 1, 3}));

  GroundSceneOptions noShadows;
  noShadows.showShadows = false;
  // A second setup over the same scene and controller, differing in its options, so what is lost
  // from the map is due to the shadows being off.
  GroundSceneSetup plain(g.setUpParts(), g.ground->Controller(), nullptr, noShadows);
  plain.onPreview = [&](const PreviewFieldMap& m) { last = m; };
  plain.UpdatePreview();
  EXPECT_NE(last.Find("Ball"), nullptr);
  // These two entries are taken from blobs and vanish with them, while field_09 comes from a
  // figure and stays.
  EXPECT_EQ(last.Find("field_10"), nullptr);
  EXPECT_EQ(last.Find("field_11"), nullptr);
  EXPECT_NE(last.Find("field_09"), nullptr);
  g.ground->Controller().ballReleased = false;
  plain.UpdatePreview();
  // Before release the ball's icon borrows the blob of the fielder at the bowler's end; with no
  // blob there is nowhere to put it, so the key is left out.
  EXPECT_EQ(last.Find("Ball"), nullptr);
  EXPECT_NE(last.Find("NonStriker"), nullptr);
}

TEST(GroundSceneSetup, WaitingForTheBallTheFieldersStandOnItsFieldSetAndTheMapShowsThem) {
  Ground g(4);
  g.Sides(true);
  g.ground->NewInnings();
  PreviewFieldMap last;
  g.setUp().onPreview = [&](const PreviewFieldMap& m) { last = m; };
  g.ground->BowlNextBall("user", "computer");
  // One frame is enough to place the fielders and send a map, and it is early enough that nobody
  // has started after the ball, which the record's fielded flag confirms.
  g.platform.Step();
  const FieldingBallRecord& ball = g.ground->Fielding().record();
  ASSERT_GE(ball.fieldSet, 1);
  ASSERT_FALSE(ball.fielded);
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    // The expected spot is worked out from the field set chosen for this ball, so the test holds
    // whichever set was drawn.
    const Vec3 spot = PlacedPosition(g.ground->Fielding().fieldSets(), ball.fieldSet, i, false);
    EXPECT_EQ(g.Get("Fielders/Fielder" + std::to_string(i)).Position(), spot);
    ASSERT_NE(last.Find(PreviewFieldMap::Keys()[PreviewFieldMap::kField01 + i - 1]), nullptr);
    // Fielders count from 1 and the keys from kField01, hence the minus one: fielder 1 is kField01
    // itself.
    EXPECT_EQ(*last.Find(PreviewFieldMap::Keys()[PreviewFieldMap::kField01 + i - 1]), spot);
    const Vec3 blob = g.Get("ShadowHolder/FielderShadow" + std::to_string(i)).Position();
    // Only the position on the ground is compared, because the blob lies at a height of its own.
    EXPECT_NEAR(blob.x, spot.x, 1e-4f);
    EXPECT_NEAR(blob.z, spot.z, 1e-4f);
  }
  EXPECT_EQ(g.Get("WicketKeeper").Position(), g.ground->Fielding().KeeperPosition());
}

TEST(GroundSceneSetup, TheClosingViewGathersTheFieldersAndWalksThemOff) {
  Ground g(9);
  g.Sides(false);
  g.ground->NewInnings();
  // Called directly, without playing a match, to bring up the closing view on its own.
  g.ground->fireworksStarted();
  EXPECT_EQ(g.ground->Controller().action, 22);
  for (const char* hidden : {"Batsman", "Runner", "MainUmpire", "SideUmpire", "Fielders/Fielder10"})
    EXPECT_FALSE(g.Get(hidden).Shown()) << hidden;
  for (const char* off : {"Cameras/previewCamera", "Cameras/replayCamera", "Cameras/umpireCamera",
                          "Cameras/leftSideCamera", "Cameras/closeUpCamera"})
    EXPECT_FALSE(g.Get(off).activeSelf()) << off;
  EXPECT_TRUE(g.Get("Cameras/mainCamera").activeSelf());
  EXPECT_EQ(g.Get("Cameras/mainCamera").Position().x, 48);
  EXPECT_EQ(g.Get("Cameras/mainCamera").Position().z, -43);
  // One frame: the figures stand where the fielders gathered, one step into the walk.
  g.platform.Step();
  // Indexed by fielder number from 1 to 9, so slot 0 is not used.
  Vec3 start[10];
  for (int i = 1; i <= 9; ++i) {
    const Vec3 at = g.Get("Fielders/Fielder" + std::to_string(i)).Position();
    start[i] = at;
    EXPECT_GE(at.x, 15);
    EXPECT_LE(at.x, 24);
    // The gathering spots have whole-number x values, and the walk leaves x alone.
    EXPECT_EQ(at.x, std::round(at.x));
    // The frame already played has moved him 0.009 along z, so a man gathered at -15 stands at
    // -14.991. The limits of 0.0089 and 0.0091 leave room for rounding.
    EXPECT_GE(at.z, -15 + 0.0089f);
    EXPECT_LE(at.z, -1 + 0.0091f);
    EXPECT_TRUE(g.Get("Fielders/Fielder" + std::to_string(i)).Shown());
  }
  for (int frame = 0; frame < 100; ++frame) g.platform.Step();
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const Vec3 at = g.Get("Fielders/Fielder" + std::to_string(i)).Position();
    // The walk advances by a fixed step per frame, not by elapsed time: 100 frames of 0.009 make
    // 0.9.
    EXPECT_NEAR(at.z - start[i].z, 100 * 0.009f, 1e-3f);
    const Vec3 blob = g.Get("ShadowHolder/FielderShadow" + std::to_string(i)).Position();
    EXPECT_NEAR(blob.z, at.z, 1e-4f);
    EXPECT_NEAR(blob.y, -0.1f, 1e-6f);
  }
  // The batsman is hidden in this view, and his blob is sunk far below the ground so that no
  // shadow is left without a figure.
  EXPECT_EQ(g.Get("ShadowHolder/BatsmanShadow").Position().y, -100);
}

// A whole match on the ground: the innings and overs reach the ground, the model keeps the
// field map, and the match ends on the closing view.
TEST(GroundSceneSetup, AMatchOnTheGroundEndsOnTheClosingViewWithTheFieldMapKept) {
  for (uint64_t seed : {2u, 7u, 11u}) {
    SCOPED_TRACE(seed);
    engine::MemoryStore store;
    C::ResetToDefaults();
    // The save code keeps this pointer in static state while the store lives only for one pass of
    // the loop, which is why it is cleared again at the bottom.
    AutoSave::SetStore(&store);
    AutoSave::ResetSavedOverState();
    SimOptions o;
    o.overs = 2;
    o.seed = seed;
    LoadSimTeams(o, store);
    SetUpSimMatch(o, store);
    engine::Platform platform;
    auto scene = GroundScene::Load(engine::paths::AssetsDir());
    engine::ui::UiRoot ui;
    UiMatchScreens screens(ui, platform.Tweens());
    PlatformMatchClock clock(platform);
    MatchGround ground(platform, *scene, seed, o.skill);
    ground.UsePreferences(&store);
    GameModel model(ground, screens, clock, store, nullptr);
    // Ground and model need each other. The model takes the ground when it is built, so the ground
    // can be given the model only afterwards, and both links must stand before StartScene.
    ground.Attach(&model);
    screens.Attach(model, clock);
    ScreenBot bot(platform, ui, model, seed, false);
    int overs = 0;
    int swaps = 0;
    int lastLook = -1;
    ASSERT_TRUE(model.StartScene(seed));
    // Runs until the match is over and the bot has also seen the result; the frame cap turns a
    // match that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 2'000'000 && !(model.MatchOver() && bot.ResultSeen()); ++frame) {
      platform.Step();
      const int look = ground.SceneSetup().umpires.mainUmpireIndex;
      // A lastLook of -1 means no frame has been seen yet, so the first look is not counted as a
      // swap.
      if (lastLook >= 0 && look != lastLook) ++swaps;
      lastLook = look;
      // Whole overs only: 7 balls count as 1. Two full overs a side give 12 / 6 + 12 / 6 = 4.
      overs = C::TeamList[C::myTeamIndex].currentMatchBalls / 6 + C::TeamList[C::opponentTeamIndex].currentMatchBalls / 6;
    }
    ASSERT_TRUE(model.MatchOver());
    EXPECT_EQ(ground.Controller().action, 22);
    EXPECT_TRUE(ground.SceneSetup().fireworksShown);
    EXPECT_GE(swaps, 1);
    // The allowance of two covers what the over count misses, such as an unfinished over dropped
    // by the division or a fresh draw of looks at an innings.
    EXPECT_LE(swaps, overs + 2);
    EXPECT_NE(model.PreviewMap().Find("field_01"), nullptr);
    EXPECT_NE(model.PreviewMap().Find("Striker"), nullptr);
    AutoSave::SetStore(nullptr);
  }
  C::ResetToDefaults();
}

}  // namespace
}  // namespace crease
