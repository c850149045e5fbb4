// `crease check-assets` on the team, squad and prize files: each fault named with its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return testsupport::ReadFile(p.string()); }

void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// The fielding side's scene and clips are loaded only when a match starts: cut short, they are
// found by the check, not first by a match.
TEST(CheckAssetsCommand, ATruncatedFieldingSceneOrClipTableIsReported) {
  for (const std::string file : {"scenes/fielding.json", "animation/fielding_clips.json"}) {
    SCOPED_TRACE(file);
    testsupport::TempDir dir;
    fs::copy(CREASE_TEST_SOURCE_DIR "/../assets", dir.path(), fs::copy_options::recursive);
    const fs::path path = fs::path(dir.path()) / file;
    const std::string text = Read(path);
    Write(path, text.substr(0, text.size() / 2));
    auto r = testsupport::RunCrease({"check-assets", "--assets", dir.path()});
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find(fs::path(file).filename().string()), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no problems"), std::string::npos) << r.out;
  }
}

TEST(CheckAssetsCommand, TeamAndPrizeFaultsAreNamedWithTheirFile) {
  struct Case {
    std::string file;
    std::string from, to;  // first occurrence replaced
    std::string expected;
  } cases[] = {
      {"XML/GameMode/WorldCupSeries.xml", "id=\"3\"", "id=\"x3\"",
       "WorldCupSeries.xml: team 3: id 'x3' is not a number"},
      {"XML/Teams/PAK.xml", "<team ", "<tean ", "PAK.xml: 4 squads for the 5 teams"},
      {"Prize_Json.json", "Item_Precentage", "Item_Percentage", "Prize_Json.json: 0 of 14 shares read"},
      {"PitchlinePlayerNames.xml", "<player", "<plaer", "PitchlinePlayerNames.xml: no player names"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    fs::copy(CREASE_TEST_SOURCE_DIR "/../assets", dir.path(), fs::copy_options::recursive);
    const fs::path file = fs::path(dir.path()) / c.file;
    std::string text = Read(file);
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.file;
    if (c.file == "PitchlinePlayerNames.xml") {
      // Every player element renamed, so no name is left.
      for (size_t p = at; p != std::string::npos; p = text.find(c.from, p)) text.replace(p, c.from.size(), c.to);
    } else {
      text.replace(at, c.from.size(), c.to);
    }
    Write(file, text);
    auto run = testsupport::RunCrease({"check-assets", "--assets", dir.path()});
    EXPECT_EQ(run.exit_code, 1) << c.file;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.file << "\n" << run.out;
  }
}

}  // namespace
