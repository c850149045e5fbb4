// The sounds: the synthesis script makes every sound of the shipped table, and
// `crease check-assets` names each sound whose file is missing, damaged or of the wrong length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/check_sounds.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
// The shipped assets are only read here: the fault cases damage a temporary copy, so a failed run
// leaves the real sounds as they were.
const fs::path kAssets = CREASE_TEST_SOURCE_DIR "/../assets";

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

TEST(SoundScript, MakesEverySoundOfTheShippedTableAtItsLength) {
  testsupport::TempDir out;
  auto run = testsupport::RunProcess("/usr/bin/env", {"python3", CREASE_TEST_SOURCE_DIR "/../scripts/make_sounds.py", out.path()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json shipped = ReadJson(kAssets / "sounds" / "sounds.json");
  EXPECT_EQ(ReadJson(fs::path(out.path()) / "sounds.json"), shipped) << "run scripts/make_sounds.py again";
  // An empty table would let the loop below pass without checking a single sound.
  ASSERT_FALSE(shipped.empty());
  for (const auto& [name, entry] : shipped.items()) {
    const std::string file = entry["file"];
    // The script writes straight into its output folder, while the table's paths start with
    // "sounds/". The prefix must be there before substr(7) drops it: "sounds/Bat.wav" becomes
    // "Bat.wav".
    ASSERT_EQ(file.rfind("sounds/", 0), 0u) << name;
    std::string why;
    const auto seconds = apps::WavSeconds(out.path() + "/" + file.substr(7), &why);
    ASSERT_TRUE(seconds) << name << ": " << why;
    EXPECT_NEAR(*seconds, entry["length"].get<double>(), 0.001) << name;
  }
}

TEST(CheckAssetsCommand, SoundFaultsAreNamedWithTheirFile) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers. Each gets the
    // sounds folder of the case's own copy.
    void (*damage)(const fs::path& sounds);
    const char* expected;
  } cases[] = {
      {"a file gone", [](const fs::path& s) { fs::remove(s / "Pads.wav"); }, "sounds/Pads.wav: missing"},
      {"a file cut short", [](const fs::path& s) { fs::resize_file(s / "Bat.wav", 2000); }, "sounds/Bat.wav: cut short"},
      {"not a WAV", [](const fs::path& s) { std::ofstream(s / "Click.wav") << "hello"; }, "sounds/Click.wav: not a WAV file"},
      {"a wrong length",
       [](const fs::path& s) {
         // Bat.wav is a sound file in good order, so Bails.wav still reads as a WAV and only its
         // length is wrong: 0.349977 s against 0.4 s, far beyond a rounding difference.
         fs::copy_file(s / "Bat.wav", s / "Bails.wav", fs::copy_options::overwrite_existing);
       },
       "\"Bails\": the table says 0.400000 s, the file lasts 0.349977 s"},
      {"a bad table", [](const fs::path& s) { std::ofstream(s / "sounds.json") << "{\"X\": 3}"; },
       "sounds.json: sound table: \"X\" is not an object"},
      {"a file outside", [](const fs::path& s) { std::ofstream(s / "sounds.json") << R"({"X": {"file": "../../x.wav"}})"; },
       "\"X\": no file inside the assets"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next, so the expected message
    // can come only from its own fault.
    testsupport::TempDir dir;
    fs::copy(kAssets, dir.path(), fs::copy_options::recursive);
    c.damage(fs::path(dir.path()) / "sounds");
    auto run = testsupport::RunCrease({"check-assets", "--assets", dir.path()});
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.what << "\n" << run.out;
  }
  // The undamaged assets, found without --assets, must give 0; otherwise the exit code 1 above
  // would prove nothing about the damage.
  auto clean = testsupport::RunCrease({"check-assets"});
  EXPECT_EQ(clean.exit_code, 0) << clean.out;
}

}  // namespace
