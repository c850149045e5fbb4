// A menu link runs when the scene wired it, and only logs what it would have opened when not.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/menus/menu_links.h"

using crease::MenuLinks;

// The text after the link names it in the log; whatever follows that is meant for the link itself.
TEST(MenuLinks, WiredLinksRunWithTheirArgumentsAndUnwiredOnesOnlyLog) {
  MenuLinks links;
  {
    // Limited to this block, so the messages expected here belong to a different capture from the
    // one that must stay free of them at the end.
    engine::log::Capture log;
    MenuLinks::Run(links.openToss, "toss page");
    MenuLinks::Run(links.loadScene, "scene loader", "Ground");
    MenuLinks::Run(links.openChaseSubLevels, "chase sub-levels", 3);
    EXPECT_TRUE(log.Contains("menu link not wired: toss page"));
    EXPECT_TRUE(log.Contains("menu link not wired: scene loader"));
    EXPECT_TRUE(log.Contains("menu link not wired: chase sub-levels"));
  }
  int tosses = 0;
  std::string scene;
  // No call passes -1, so a 3 at the end can only have come through the link.
  int level = -1;
  links.openToss = [&tosses] { ++tosses; };
  links.loadScene = [&scene](const std::string& name) { scene = name; };
  links.openChaseSubLevels = [&level](int id) { level = id; };
  engine::log::Capture log;
  MenuLinks::Run(links.openToss, "toss page");
  MenuLinks::Run(links.loadScene, "scene loader", "Ground");
  MenuLinks::Run(links.openChaseSubLevels, "chase sub-levels", 3);
  EXPECT_EQ(tosses, 1);
  EXPECT_EQ(scene, "Ground");
  EXPECT_EQ(level, 3);
  EXPECT_FALSE(log.Contains("not wired"));
}
