// Escape and Backspace in the window's menus, by scripted keys under Xvfb: a screen goes back
// the way its back button takes it, and the main menu asks whether to quit, where Backspace
// keeps playing and QUIT ends the game.
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/screenshot_checks.h"
#include "desktop/window_run.h"

namespace {

using testsupport::TempDir;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(MenuBack, EscapeGoesBackAScreenAndOnTheMainMenuAsksToQuit) {
  if (!desktoptest::WindowToolsPresent()) GTEST_SKIP() << "xvfb-run or tesseract is missing (scripts/setup.sh)";
  TempDir dir;
  // Steps of 1/60 s, ten to a drawn frame: an event at step S shows from frame S / 10.
  const std::string script =
      "# QUICK PLAY: the match lengths, with their back button\n"
      "20 button_down left 220 420\n21 button_up left 220 420\n"
      "# back to the main menu\n70 key_down Escape\n71 key_up Escape\n"
      "# on the main menu: the question\n120 key_down Escape\n121 key_up Escape\n"
      "# Backspace keeps playing\n170 key_down Back\n171 key_up Back\n"
      "# asked again, and QUIT\n220 key_down Escape\n221 key_up Escape\n"
      "270 button_down left 510 280\n271 button_up left 510 280\n";
  const std::string scriptPath = dir.path() + "/back.script";
  std::ofstream(scriptPath) << script;
  const std::string shot = dir.path() + "/";
  auto play = desktoptest::RunInWindow(
      {"--data-dir", dir.path() + "/data", "play", "--script", scriptPath, "--steps-per-frame", "10", "--frames",
       "200", "--screenshot", "5:" + shot + "lengths.png", "--screenshot", "10:" + shot + "menu.png", "--screenshot",
       "15:" + shot + "asked.png", "--screenshot", "20:" + shot + "kept.png", "--screenshot",
       "25:" + shot + "again.png"});
  ASSERT_EQ(play.exit_code, 0) << play.err << play.out;
  // QUIT ended the game at its step, long before the frame limit.
  EXPECT_TRUE(Contains(play.out, "frames 28, game steps 272")) << play.out;

  auto text = [&](const char* name) {
    const desktoptest::Picture p = desktoptest::LoadPng(shot + name);
    EXPECT_TRUE(p.ok()) << name;
    return p.ok() ? desktoptest::ReadText(p) : std::string();
  };
  const std::string lengths = text("lengths.png"), menu = text("menu.png"), asked = text("asked.png"),
                    kept = text("kept.png"), again = text("again.png");
  EXPECT_TRUE(Contains(lengths, "OVERS") && Contains(lengths, "BACK")) << lengths;
  EXPECT_FALSE(Contains(lengths, "WORLD CUP")) << lengths;
  for (const std::string* main : {&menu, &kept}) {
    EXPECT_TRUE(Contains(*main, "QUICK PLAY") && Contains(*main, "WORLD CUP")) << *main;
    EXPECT_FALSE(Contains(*main, "QUIT THE GAME")) << *main;
  }
  for (const std::string* question : {&asked, &again})
    EXPECT_TRUE(Contains(*question, "QUIT THE GAME?") && Contains(*question, "KEEP PLAYING")) << *question;
}

}  // namespace
