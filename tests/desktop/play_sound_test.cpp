// The window's sound end to end: `crease play` opens the audio device, and what the menus
// and the match play reaches the mixer; with no audio device the game plays on in silence.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>

#include "desktop/screenshot_checks.h"
#include "desktop/window_run.h"

namespace {

using desktoptest::RunInWindow;
using testsupport::TempDir;

// "sound: MIXED of ASKED sounds played", or nothing when the line is missing.
std::optional<std::pair<int, int>> SoundLine(const std::string& out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("sound: (\\d+) of (\\d+) sounds played"))) return std::nullopt;
  return std::make_pair(std::stoi(m[1]), std::stoi(m[2]));
}

int LinesWith(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

class PlaySound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktoptest::WindowToolsPresent()) GTEST_SKIP() << "xvfb-run or tesseract is missing (scripts/setup.sh)";
  }
  TempDir dir;
};

TEST_F(PlaySound, TheDemoMatchIsHeardThroughTheAudioDevice) {
  auto play = RunInWindow({"--data-dir", dir.path(), "play", "--demo", "--overs", "2", "--steps-per-frame", "30",
                           "--frames", "150"});
  ASSERT_EQ(play.exit_code, 0) << play.err << play.out;
  const auto sound = SoundLine(play.out);
  ASSERT_TRUE(sound) << play.out;
  // The crowd from the first frame and the bat of the balls bowled, every one with its file.
  EXPECT_GE(sound->second, 2) << play.out;
  EXPECT_EQ(sound->first, sound->second) << play.out;
}

TEST_F(PlaySound, TheMainMenuPlaysItsMusic) {
  auto play = RunInWindow({"--data-dir", dir.path(), "play", "--steps-per-frame", "16", "--frames", "20"});
  ASSERT_EQ(play.exit_code, 0) << play.err << play.out;
  const auto sound = SoundLine(play.out);
  ASSERT_TRUE(sound) << play.out;
  EXPECT_EQ(sound->first, 1) << "the menu music alone: " << play.out;
}

TEST_F(PlaySound, WithoutAnAudioDeviceTheMatchPlaysOnInSilence) {
  auto play = RunInWindow({"--data-dir", dir.path(), "play", "--demo", "--overs", "2", "--steps-per-frame", "30",
                           "--frames", "150"},
                          "no-such-audio");
  ASSERT_EQ(play.exit_code, 0) << play.err << play.out;
  EXPECT_NE(play.out.find("match on, "), std::string::npos) << play.out;
  EXPECT_EQ(play.out.find("match on, 0 balls"), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("sound off: no audio"), std::string::npos) << play.out;
  EXPECT_FALSE(SoundLine(play.out)) << play.out;
  EXPECT_EQ(LinesWith(play.err, "no audio"), 1) << play.err;
}

}  // namespace
