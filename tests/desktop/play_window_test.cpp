// `crease play` end to end in a real window: under Xvfb with Mesa's software renderer, driven
// by scripted input, its screenshots checked for what a person would see. A demo match in the
// window has the state hashes of `crease sim`; a quick match is reached from the main menu by
// clicks through the toss, and its first balls are bowled by the person's keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "desktop/screenshot_checks.h"
#include "desktop/window_run.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"
#include "game/sim/sim_match.h"
#include "support/process.h"

namespace {

using crease::CONTROLLER;
using C = CONTROLLER;
using desktoptest::Picture;
using desktoptest::RunInWindow;
using testsupport::TempDir;

std::vector<std::string> HashLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("ball ", 0) == 0 && line.find(" hash ") != std::string::npos) lines.push_back(line);
  return lines;
}

std::string LabelText(engine::ui::UiRoot& ui, const char* path) {
  auto* label = ui.root().FindAs<engine::ui::Label>(path);
  return label ? label->text() : "";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr int kStepsPerFrame = 30;

// Where the screenshots go: CREASE_TEST_SHOTS keeps them for a person to look at.
std::string ShotsDir(const TempDir& dir) {
  const char* keep = std::getenv("CREASE_TEST_SHOTS");
  return keep && *keep ? keep : dir.path();
}

// A moment of the demo match to photograph, found by playing the same match headless: the
// first drawn frame at which the moment holds, and what the screens said then.
struct Moment {
  int64_t frame = -1;
  std::string score, abbreviation, result;
};

std::map<std::string, Moment> FindMoments(const crease::SimOptions& o) {
  std::map<std::string, Moment> moments;
  engine::MemoryStore store;
  crease::AutoSave::SetStore(&store);
  crease::LoadSimTeams(o, store);
  crease::SetUpSimMatch(o, store);
  {
    crease::SimMatch sim(o, store);
    EXPECT_TRUE(sim.Start());
    for (int64_t step = 1; step < 200000; ++step) {
      sim.Step();
      if (step % kStepsPerFrame != 0) continue;  // a frame is drawn after every kStepsPerFrame steps
      crease::MatchGround& ground = sim.Ground();
      const crease::GroundController& g = ground.Controller();
      const bool replay = ground.Replay().replayMode();
      std::map<std::string, bool> now = {
          {"flight", !replay && g.action == 3 && g.flight.position.z > 0 && !g.batsmanMadeShot},
          {"stroke", !replay && g.action == 4 && g.batsmanMadeShot},
          {"chase", !replay && ground.Fielding().ballInPlay() && g.BallSeconds() > 3},
          {"replay", replay},
          {"result", sim.Done()},
      };
      for (const auto& [name, holds] : now) {
        if (!holds || moments.count(name)) continue;
        Moment m;
        m.frame = step / kStepsPerFrame - 1;
        m.score = LabelText(sim.Ui(), "Scoreboard/Score");
        m.abbreviation = LabelText(sim.Ui(), "Scoreboard/Abbreviation");
        m.result = LabelText(sim.Ui(), "GameOver/Result");
        moments[name] = m;
      }
      if (sim.Done()) break;
    }
  }
  crease::AutoSave::SetStore(nullptr);
  C::ResetToDefaults();
  return moments;
}

class PlayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktoptest::WindowToolsPresent()) GTEST_SKIP() << "xvfb-run or tesseract is missing (scripts/setup.sh)";
  }
};

TEST_F(PlayWindow, ADemoMatchPlaysToItsResultWithTheSimsHashesAndShowsWhatHappens) {
  crease::SimOptions o;
  o.overs = 2;
  o.seed = 1;
  o.replays = true;
  const auto moments = FindMoments(o);
  for (const char* name : {"flight", "stroke", "chase", "replay", "result"})
    ASSERT_TRUE(moments.count(name)) << "the demo match has no " << name;

  TempDir dir;
  auto sim = testsupport::RunCrease({"--data-dir", dir.path() + "/sim", "sim", "--seed", "1", "--overs", "2",
                                     "--replays", "on", "--hash"});
  ASSERT_EQ(sim.exit_code, 0) << sim.err;
  std::vector<std::string> args = {"--data-dir", dir.path() + "/play", "play", "--demo", "--seed", "1", "--overs", "2",
                                   "--replays", "on", "--hash", "--steps-per-frame", std::to_string(kStepsPerFrame),
                                   "--frame-stats", dir.path() + "/frames.json"};
  for (const auto& [name, m] : moments) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(m.frame) + ":" + ShotsDir(dir) + "/" + name + ".png");
  }
  auto play = RunInWindow(args);
  ASSERT_EQ(play.exit_code, 0) << play.err << play.out;
  // Drawing changes nothing: ball for ball the state of `crease sim`.
  const auto simHashes = HashLines(sim.out), playHashes = HashLines(play.out);
  ASSERT_FALSE(simHashes.empty());
  EXPECT_EQ(playHashes, simHashes);
  EXPECT_TRUE(Contains(play.out, "match finished after " + std::to_string(simHashes.size()) + " balls")) << play.out;
  std::ifstream stats(dir.path() + "/frames.json");
  EXPECT_TRUE(stats.good());

  std::map<std::string, Picture> pictures;
  for (const auto& [name, m] : moments) {
    pictures[name] = desktoptest::LoadPng(ShotsDir(dir) + "/" + name + ".png");
    ASSERT_TRUE(pictures[name].ok()) << name;
    EXPECT_EQ(pictures[name].width, 1280);
    EXPECT_EQ(pictures[name].height, 720);
    EXPECT_GT(desktoptest::ColourCount(pictures[name]), 4) << name << " is blank";
  }
  // The ground behind the HUD: the outfield's grass around and the pitch's soil where the
  // broadcast camera looks along it.
  auto grass = [](desktoptest::Rgb c) { return c.g > c.r * 1.15 && c.g > c.b * 1.3; };
  auto soil = [](desktoptest::Rgb c) { return c.r > 115 && c.r > c.g && c.g > c.b * 1.1 && c.r - c.b > 38; };
  for (const char* name : {"flight", "stroke", "chase", "replay"}) {
    const Picture& p = pictures[name];
    EXPECT_GT(desktoptest::ShareWhere(p, 0, 0, 1280, 720, grass), 0.25) << name << ": no outfield";
    EXPECT_GT(desktoptest::ShareWhere(p, 0, 0, 1280, 720, soil), 0.002) << name << ": no pitch";
  }
  // As the ball comes down the camera looks down the pitch from behind the bowler: the pitch
  // in the middle of the picture, the outfield below it.
  EXPECT_GT(desktoptest::ShareWhere(pictures["flight"], 610, 335, 60, 40, soil), 0.4);
  EXPECT_GT(desktoptest::ShareWhere(pictures["flight"], 0, 440, 1280, 200, grass), 0.9);
  // The scoreboard strip along the top: the batting side and its score as the screens had them.
  const Moment& flight = moments.at("flight");
  const std::string strip = desktoptest::ReadText(pictures["flight"], 0, 0, 1280, 48);
  EXPECT_TRUE(Contains(strip, flight.abbreviation)) << strip;
  EXPECT_TRUE(Contains(strip, flight.score)) << "score " << flight.score << " in " << strip;
  // The keys for the stroke while the ball comes down; the run calls while it is in play.
  const std::string keys = desktoptest::ReadText(pictures["flight"], 300, 640, 680, 64);
  EXPECT_TRUE(Contains(keys, "LOFT")) << keys;
  for (const char* name : {"stroke", "chase"}) {
    const std::string calls = desktoptest::ReadText(pictures[name], 420, 590, 440, 64);
    EXPECT_TRUE(Contains(calls, "RUN") && Contains(calls, "CANCEL")) << name << ": " << calls;
  }
  // The replay's caption, red, at the top right.
  const Picture& replay = pictures["replay"];
  EXPECT_GT(desktoptest::ShareWhere(replay, 1080, 140, 170, 52, [](auto c) { return c.r > 150 && c.g < 80 && c.b < 80; }),
            0.5);
  EXPECT_TRUE(Contains(desktoptest::ReadText(replay, 1060, 130, 210, 72), "REPLAY"));
  // The result as the result screen gives it.
  const std::string result = desktoptest::ReadText(pictures["result"]);
  const std::string expected = moments.at("result").result;
  ASSERT_FALSE(expected.empty());
  std::string upper = expected;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(Contains(result, upper.substr(0, upper.find(' ')))) << expected << " in " << result;
}

// The main menu's buttons where the UI model lays them out, in window pixels (y up).
struct Click {
  int step;
  int x, y;  // canvas position, y down
  const char* what;
};

TEST_F(PlayWindow, AQuickMatchFromTheMainMenuByClicksThroughTheTossToTheFirstBalls) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  // A new profile has no tickets; a quick match costs one.
  auto gift = testsupport::RunCrease({"--data-dir", data, "campaign", "--mode", "quick", "--matches", "0", "--tickets", "5"});
  ASSERT_EQ(gift.exit_code, 0) << gift.err;
  const Click clicks[] = {
      {30, 220, 300, "QUICK PLAY"},          {90, 300, 490, "the first match length"},
      {150, 1130, 652, "team selection's CONTINUE"}, {210, 1140, 672, "the squad's CONTINUE"},
      {270, 850, 512, "the entry fee's ACCEPT"},     {450, 520, 580, "HEADS"},
      {750, 640, 580, "the toss's CONTINUE"},
  };
  std::ostringstream script;
  for (const Click& c : clicks) {
    script << "# " << c.what << "\n";
    script << c.step << " button_down left " << c.x << " " << 720 - c.y << "\n";
    script << c.step + 1 << " button_up left " << c.x << " " << 720 - c.y << "\n";
  }
  // On the ground the player's side bowls first: Enter continues the cards, S stops the
  // bowling meters.
  script << "# the match, played by keys\n";
  for (int step = 900; step < 5200; step += 150) script << step << " key_down Enter\n" << step + 1 << " key_up Enter\n";
  for (int step = 920; step < 5000; step += 40) script << step << " key_down S\n" << step + 2 << " key_up S\n";
  script << "# pause\n5100 key_down Escape\n5102 key_up Escape\n";
  const std::string scriptPath = dir.path() + "/menu.script";
  std::ofstream(scriptPath) << script.str();
  const std::string shots = ShotsDir(dir);
  // Frames of 16 steps: the menu at once, the toss's outcome at step 608, the bowling meters
  // at 976, the ground at 4976, the pause at 5200.
  auto play = RunInWindow({"--data-dir", data, "play", "--script", scriptPath, "--steps-per-frame", "16", "--frames",
                           "325", "--screenshot", "0:" + shots + "/menu.png", "--screenshot",
                           "37:" + shots + "/toss.png", "--screenshot", "60:" + shots + "/meters.png", "--screenshot",
                           "310:" + shots + "/ground.png", "--screenshot", "324:" + shots + "/pause.png"});
  ASSERT_EQ(play.exit_code, 0) << play.err << play.out;
  // The match is on the ground and has bowled.
  const size_t at = play.out.find("match on, ");
  ASSERT_NE(at, std::string::npos) << play.out;
  EXPECT_GE(std::stoi(play.out.substr(at + 10)), 1) << play.out;

  const Picture menu = desktoptest::LoadPng(shots + "/menu.png");
  const Picture toss = desktoptest::LoadPng(shots + "/toss.png");
  const Picture ground = desktoptest::LoadPng(shots + "/ground.png");
  ASSERT_TRUE(menu.ok() && toss.ok() && ground.ok());
  const std::string menuText = desktoptest::ReadText(menu);
  EXPECT_TRUE(Contains(menuText, "QUICK PLAY") && Contains(menuText, "WORLD CUP")) << menuText;
  // The buttons are in the game's green where the clicks went.
  EXPECT_GT(desktoptest::ShareNear(menu, 110, 275, 220, 50, {46, 160, 90}, 30), 0.5);
  const std::string tossText = desktoptest::ReadText(toss);
  EXPECT_TRUE(Contains(tossText, "TOSS")) << tossText;
  EXPECT_TRUE(Contains(tossText, "INDIA") || Contains(tossText, "AUSTRALIA")) << tossText;
  // Australia won the toss and bats: the person bowls, the meters at the bottom right.
  const Picture meters = desktoptest::LoadPng(shots + "/meters.png");
  ASSERT_TRUE(meters.ok());
  const std::string meterText = desktoptest::ReadText(meters, 900, 520, 340, 170);
  EXPECT_TRUE(Contains(meterText, "SPEED")) << meterText;
  const std::string strip = desktoptest::ReadText(ground, 0, 0, 1280, 48);
  EXPECT_TRUE(Contains(strip, "AUS")) << strip;
  EXPECT_GT(desktoptest::ShareWhere(ground, 0, 440, 1280, 200, [](desktoptest::Rgb c) {
              return c.g > c.r * 1.15 && c.g > c.b * 1.3;
            }),
            0.9);
  // Escape pauses the match: the pause screen with its buttons.
  const Picture pause = desktoptest::LoadPng(shots + "/pause.png");
  ASSERT_TRUE(pause.ok());
  const std::string pauseText = desktoptest::ReadText(pause);
  EXPECT_TRUE(Contains(pauseText, "RESUME") && Contains(pauseText, "QUIT")) << pauseText;
  EXPECT_TRUE(Contains(pauseText, "INDIA") && Contains(pauseText, "AUSTRALIA")) << pauseText;
}

TEST(PlayHeadless, WithoutADisplayItSaysSoAndPlaysTheMatchInTheTerminal) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  TempDir dir;
  auto r = testsupport::RunCrease({"--data-dir", dir.path(), "play", "--overs", "2", "--hash"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string first = r.out.substr(0, r.out.find('\n'));
  EXPECT_TRUE(Contains(first, "no display")) << first;
  EXPECT_FALSE(HashLines(r.out).empty());
  EXPECT_TRUE(Contains(r.out, "game time")) << r.out;
}

TEST(PlayHeadless, BadOptionsAreUsageErrors) {
  TempDir dir;
  for (std::vector<std::string> bad : {std::vector<std::string>{"--size", "10x10"}, {"--screenshot", "soon.png"},
                                       {"--quick", "--demo"}, {"--fullscreen", "maybe"}, {"--frames", "0"}}) {
    std::vector<std::string> args = {"--data-dir", dir.path(), "play"};
    args.insert(args.end(), bad.begin(), bad.end());
    auto r = testsupport::RunCrease(args);
    EXPECT_EQ(r.exit_code, 2) << bad[0] << ": " << r.err;
  }
}

}  // namespace
