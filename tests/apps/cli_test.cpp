// The command line as a user meets it: help, unknown commands and bad options.
#include <gtest/gtest.h>

#include "support/process.h"

using testsupport::RunCrease;

TEST(Cli, HelpListsCommandsAndSucceeds) {
  auto r = RunCrease({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("usage: crease"), std::string::npos);
  EXPECT_NE(r.out.find("version"), std::string::npos);
}

// Each case must end with exit code 2, which keeps a misused command line apart from the 1 that
// check-assets returns for faults it finds. The message is looked for as a part of stderr, so
// other text may stand around it.
TEST(Cli, BadCommandLinesFailWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "no command given"},
      {{"fly"}, "unknown command 'fly'"},
      {{"version", "--frobnicate"}, "unknown option --frobnicate for 'version'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"version", "extra"}, "unexpected argument 'extra'"},
      {{"--quiet=3", "version"}, "--quiet takes no value"},
      // NaN passes every range check and infinity is no setting: neither is a number here.
      {{"campaign", "--skill", "nan"}, "--skill wants a number, not 'nan'"},
      {{"sim", "--skill", "-inf"}, "--skill wants a number, not '-inf'"},
      {{"nets", "--skill=infinity"}, "--skill wants a number, not 'infinity'"},
  };
  for (const auto& c : cases) {
    // The first case passes no arguments at all, so the program itself must notice that the
    // command is absent.
    auto r = RunCrease(c.args);
    EXPECT_EQ(r.exit_code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The version command prints the data folder in use, which shows the option's effect without
// starting a match.
TEST(Cli, DataDirOptionChoosesWhereDataLives) {
  testsupport::TempDir dir;
  auto r = RunCrease({"--data-dir", dir.path(), "version"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("data:   " + dir.path()), std::string::npos) << r.out;
  // Here the option follows the command and joins its value with "=", so both positions and both
  // spellings must reach the same folder.
  auto inline_form = RunCrease({"version", "--data-dir=" + dir.path()});
  EXPECT_NE(inline_form.out.find("data:   " + dir.path()), std::string::npos);
}
