#pragma once
// What `crease play` is asked to do: how the window starts, what the match is, and the test
// and benchmark hooks (scripted input, screenshots, a frame limit, frame times).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/sim/sim_match.h"

namespace desktop {

enum class PlayStart { MainMenu, Quick, Demo };

struct Screenshot {
  int64_t frame = 0;  // drawn frames counted from 0
  std::string path;
};

struct PlayOptions {
  PlayStart start = PlayStart::MainMenu;
  crease::SimOptions match;        // the match of --quick and --demo
  int width = 1280, height = 720;  // the window's size in pixels
  std::optional<bool> fullscreen;  // unset: the stored setting
  std::string scriptPath;          // timed input, in the input script's text form
  std::vector<Screenshot> screenshots;
  int64_t frames = -1;             // stop after this many drawn frames (-1: never)
  std::string frameStatsPath;      // the time of every frame, as JSON
  int stepsPerFrame = 0;           // 0: game steps from the real clock; N: exactly N a frame
  bool hash = false;               // print the state hash after every ball
};

// "1280x720" -> {1280, 720}; nothing for anything else or sizes outside 320..7680 x 200..4320.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);
// "120:/tmp/shot.png" -> {120, "/tmp/shot.png"}; nothing without a frame, a colon or a path.
std::optional<Screenshot> ParseScreenshot(const std::string& text);

}  // namespace desktop
