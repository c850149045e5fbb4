// `cmake --install` into a fresh prefix: the game, its assets, the desktop entry and the
// icons land where Debian expects them, and the installed game finds its assets there (not
// in the source tree) while the player's data goes to his own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return testsupport::ReadFile(p.string()); }

TEST(Install, TheInstalledGameRunsFromItsOwnFiles) {
  testsupport::TempDir prefix;
  auto install = testsupport::RunProcess(CREASE_CMAKE, {"--install", CREASE_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  const fs::path p(prefix.path());
  for (const char* file : {"bin/crease", "share/crease/scenes/ground.json", "share/crease/sounds/sounds.json",
                           "share/crease/sounds/Bat.wav", "share/crease/XML/Teams/PAK.xml",
                           "share/applications/crease.desktop", "share/icons/hicolor/scalable/apps/crease.svg",
                           "share/icons/hicolor/48x48/apps/crease.png", "share/icons/hicolor/256x256/apps/crease.png"})
    EXPECT_TRUE(fs::is_regular_file(p / file)) << file;
  const std::string entry = Read(p / "share/applications/crease.desktop");
  for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=crease play\n", "\nIcon=crease\n",
                           "\nCategories=Game;SportsGame;\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;

  // The installed game, with no setting that names a folder: its assets are the installed ones.
  const std::string game = (p / "bin/crease").string();
  const fs::path home = p / "home";
  fs::create_directories(home);
  auto run = [&](std::vector<std::string> args) {
    std::vector<std::string> env = {"-u", "CREASE_ASSETS", "-u", "CREASE_DATA_DIR", "-u", "XDG_DATA_HOME",
                                    "HOME=" + home.string(), game};
    env.insert(env.end(), args.begin(), args.end());
    return testsupport::RunProcess("/usr/bin/env", env);
  };
  auto version = run({"version"});
  ASSERT_EQ(version.exit_code, 0) << version.err;
  EXPECT_NE(version.out.find("assets: " + (p / "share/crease").string() + "\n"), std::string::npos) << version.out;
  EXPECT_NE(version.out.find("data:   " + (home / ".local/share/crease").string() + "\n"), std::string::npos)
      << version.out;
  auto check = run({"check-assets"});
  EXPECT_EQ(check.exit_code, 0) << check.out;
  auto sim = run({"sim", "--overs", "2"});
  EXPECT_EQ(sim.exit_code, 0) << sim.out << sim.err;
  EXPECT_NE(sim.out.find("won"), std::string::npos) << sim.out;
  EXPECT_TRUE(fs::is_directory(home / ".local/share/crease"));
  EXPECT_FALSE(fs::exists(p / "share/crease/preferences.sqlite"));  // nothing written beside the assets
}

}  // namespace
