// `crease profile` run as the real executable over a data folder: the first start, values of
// every kind kept across processes, the confirmation of a reset and bad command lines.
#include <gtest/gtest.h>

#include "support/process.h"

using testsupport::RunCrease;
using testsupport::TempDir;

namespace {

// Runs one profile command in its own process: {"get", "userCoins"} becomes --data-dir DIR profile
// get userCoins. The arguments are taken by value, so the insert leaves a caller's table row as it
// was. The exit code is not checked here; callers that care compare it themselves.
testsupport::ProcessResult Profile(const TempDir& dir, std::vector<std::string> args,
                                   const std::string& stdin_text = "") {
  args.insert(args.begin(), {"--data-dir", dir.path(), "profile"});
  return RunCrease(args, stdin_text);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The first show must be the first command run on the folder, since it is the run that turns a new
// player into a known one: the same command at the end answers "new player: no".
TEST(ProfileCommand, AFreshDataFolderShowsTheFirstStart) {
  TempDir dir;
  auto r = Profile(dir, {"show"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Lines are matched as substrings, and those that stop at an open parenthesis leave the text
  // after it unchecked.
  for (const char* line : {"new player: yes (first start)", "  coins        0 (", "  tickets      0 (",
                           "  XP           0 (", "  spins        0\n", "  sixes meter  0/30",
                           "  power        grade 0/10 (points: earned 0 + bought 0 = 0)",
                           "music on, crowd on, menu volume 1, effects volume 1, tutorial on",
                           "mode states:\n  none\n", "edited squads: none"})
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  // The first start left its marks for the next process.
  struct Stored {
    const char* key;
    // The whole output of get, including the newline it prints after the value.
    const char* value;
  } stored[] = {{"newUser", "0\n"}, {"Settings", "1|1|1|1|1\n"}, {"userCoins", "0\n"},
                {"agilityBSG", "0\n"}};
  for (const auto& s : stored) EXPECT_EQ(Profile(dir, {"get", s.key}).out, s.value) << s.key;
  EXPECT_TRUE(Has(Profile(dir, {"show"}).out, "new player: no"));
}

TEST(ProfileCommand, EveryKindOfValueIsKeptAcrossProcesses) {
  TempDir dir;
  // One row is a value written by one process and read by another.
  struct Value {
    const char* store;
    const char* type;
    const char* key;
    const char* value;
    // Kept apart from value because an int is printed as a number, not as it was typed: "-0" comes
    // back as "0".
    const char* read_back;
  } values[] = {
      {"encrypted", "int", "userCoins", "1500", "1500"},
      {"encrypted", "int", "userSpins", "-0", "0"},
      {"encrypted", "int", "powerESG", "40", "40"},
      {"encrypted", "int", "powerBSG", "280", "280"},
      {"encrypted", "int", "powerGrade", "6", "6"},  // grades are stored, not recomputed
      {"encrypted", "int", "ArcadeSixes", "30", "30"},
      {"encrypted", "text", "Settings", "0|1|0.5|0.25|0", "0|1|0.5|0.25|0"},
      {"encrypted", "text", "tour", "2&5&3&9&fx&q&s&f", "2&5&3&9&fx&q&s&f"},
      {"encrypted", "text", "teamlistWC", "<cricket></cricket>", "<cricket></cricket>"},
      {"encrypted", "float", "someVolume", "0.75", "0.75"},
      {"plain", "int", "GDPRClicked", "1", "1"},
      {"plain", "text", "ZenithPAK", "0&1-2", "0&1-2"},
      {"plain", "float", "Googleplayprofpic_w", "96.5", "96.5"},
  };
  // Every key is written before the first is read, so a set that disturbed an earlier key shows up
  // in the loop below.
  for (const auto& v : values) {
    auto r = Profile(dir, {"set", v.key, v.value, "--type", v.type, "--store", v.store});
    ASSERT_EQ(r.exit_code, 0) << v.key << ": " << r.err;
  }
  for (const auto& v : values) {
    auto r = Profile(dir, {"get", v.key, "--store", v.store});
    EXPECT_EQ(r.out, std::string(v.read_back) + "\n") << v.key;
    // Each key lives in its own store only.
    auto other = Profile(dir, {"get", v.key, "--store", std::string(v.store) == "plain" ? "encrypted" : "plain"});
    // Exit code 1 means the key was not found; a bad command line would give 2.
    EXPECT_EQ(other.exit_code, 1) << v.key;
  }
  // These lines are worked out from the rows above: Settings 0|1|0.5|0.25|0 reads as music off,
  // crowd on, the two volumes, tutorial off, and the power points are 40 + 280 = 320 beside the
  // stored grade 6.
  auto show = Profile(dir, {"show"});
  for (const char* line : {"  coins        1500 (", "  sixes meter  30/30",
                           "  power        grade 6/10 (points: earned 40 + bought 280 = 320)",
                           "music off, crowd on, menu volume 0.5, effects volume 0.25, tutorial off",
                           "  knockout tournament: tournament (\"tour\")",
                           "  league (Pakistan edition): league stage (\"ZenithPAK\")",
                           "edited squads: teamlistWC"})
    EXPECT_TRUE(Has(show.out, line)) << line << "\n" << show.out;
}

// Each case gets a fresh folder with one key in each store, so a reset must clear both and a
// refusal must keep both. The answer has to be the whole word: "yes please" deletes nothing.
TEST(ProfileCommand, ResetDeletesOnlyAfterConfirmation) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    // Decides each expectation below: the exit code, the message and whether the two keys are
    // still there.
    bool deleted;
  } cases[] = {
      {{"reset"}, "", false},  // a closed input is a no
      {{"reset"}, "no\n", false},
      {{"reset"}, "yes please\n", false},
      {{"reset"}, "yes\n", true},
      {{"reset", "--yes"}, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.args.size() > 1 ? "--yes " : "") + c.input);
    TempDir dir;
    ASSERT_EQ(Profile(dir, {"set", "userCoins", "900", "--type", "int"}).exit_code, 0);
    ASSERT_EQ(Profile(dir, {"set", "First", "1", "--type", "int", "--store", "plain"}).exit_code, 0);
    auto r = Profile(dir, c.args, c.input);
    EXPECT_EQ(r.exit_code, c.deleted ? 0 : 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, c.deleted ? "progress reset" : "nothing was deleted")) << r.out;
    // Read with get because show on a fresh folder stores starting values, userCoins 0 among them,
    // and would hide that the key is gone.
    EXPECT_EQ(Profile(dir, {"get", "userCoins"}).out, c.deleted ? "userCoins is not set\n" : "900\n");
    EXPECT_EQ(Profile(dir, {"get", "First", "--store", "plain"}).exit_code, c.deleted ? 1 : 0);
  }
}

TEST(ProfileCommand, BadCommandLinesAreRefused) {
  TempDir dir;
  struct Case {
    // May be empty: Profile still adds the word "profile", so that row tests the command with no
    // action.
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "profile needs an action"},
      {{"fly"}, "unknown action 'fly'"},
      {{"get"}, "get needs a KEY"},
      {{"set", "userCoins"}, "set needs a KEY and a VALUE"},
      {{"set", "userCoins", "ten", "--type", "int"}, "'ten' is not a whole number"},
      {{"set", "userCoins", "10", "--type", "long"}, "--type must be one of int, float, text"},
      {{"get", "userCoins", "--store", "secret"}, "--store must be one of encrypted, plain"},
      {{"show", "extra"}, "unexpected argument 'extra'"},
  };
  // A refusal is exit code 2 with its reason on the error stream, unlike the reset messages, which
  // go to standard output.
  for (const auto& c : cases) {
    auto r = Profile(dir, c.args);
    EXPECT_EQ(r.exit_code, 2) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
  }
  // Several rows try to set userCoins, so finding it unset shows that a refused set stores
  // nothing, not even a default.
  EXPECT_EQ(Profile(dir, {"get", "userCoins"}).exit_code, 1);  // nothing was written
}

}  // namespace
