// The weekly leaderboards: ranks by the database, the "-" rows, the week rollover, and the
// page on the web read back in a real headless browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "servers/server_client.h"
#include "support/process.h"

namespace servertest {
namespace {

using testsupport::GameServer;
using testsupport::HttpGet;
using testsupport::TempDir;

// Sends one week's XP and arcade XP. Each goes as three fields: the plain number, its code and the
// key, here 7 and 2. The server's status tells whether the week number was still current.
nlohmann::json WeekSync(const std::string& url, const Account& a, int wnum, int xp, int axp) {
  engine::FormFields f = {{"action", "WSync"}, {"uid", std::to_string(a.uid)}, {"token", a.token},
                          {"wnum", std::to_string(wnum)}};
  Coded(f, "xp", "exp", "kxp", xp, 7);
  Coded(f, "axp", "eaxp", "kaxp", axp, 2);
  return Post(url, f);
}

nlohmann::json Board(const std::string& url, const Account& a, bool arcade) {
  return Post(url, {{"action", arcade ? "LeaderBoardArcadeXp" : "LeaderBoardXP"},
                    {"uid", std::to_string(a.uid)}, {"token", a.token}});
}

TEST(Leaderboards, RanksThisWeekPadsWithDashesAndRollsOverToANewWeek) {
  TempDir dir;
  int week = 0;
  // Declared outside the block because the accounts and their tokens are used again with the
  // second server.
  Account a, b, c;
  {
    // The block stops this server before the next one opens the same directory.
    GameServer server(dir.path(), {"--rate", "0"});
    std::string url = server.Url();
    a = NewGuest(url, "lb-a"), b = NewGuest(url, "lb-b"), c = NewGuest(url, "lb-c");
    // The week number is the server's to give, so it is read from a repeated login instead of
    // worked out here.
    week = std::stoi(Post(url, {{"action", "GuestUID"}, {"deviceid", "lb-a"}, {"token", a.token}})["Wnum"].get<std::string>());
    EXPECT_EQ(WeekSync(url, a, week, 300, 10)["status"], "2");
    EXPECT_EQ(WeekSync(url, b, week, 900, 0)["status"], "2");
    // A lower figure from a second device does not take the week's best away.
    EXPECT_EQ(WeekSync(url, b, week, 100, 0)["status"], "2");

    auto xp = Board(url, a, false);
    ASSERT_EQ(xp["status"], "1");
    auto rows = xp["XP"]["Leaderboard"];
    // Always ten rows, with "-" filling the unused ones. The size is asserted first because row 9
    // is read below.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]["uname"], "Guest " + std::to_string(b.uid));
    EXPECT_EQ(rows[0]["xp"], "900");
    EXPECT_EQ(rows[1]["xp"], "300");
    EXPECT_EQ(rows[2]["uname"], "-");
    EXPECT_EQ(rows[9]["xp"], "-");
    // The player's own place is given apart from the rows: 300 comes second to 900.
    EXPECT_EQ(xp["XP"]["MyDetails"]["rank"], "2");
    EXPECT_EQ(xp["XP"]["MyDetails"]["xp"], "300");
    // Not on the board this week.
    auto none = Board(url, c, false);
    EXPECT_EQ(none["XP"]["MyDetails"]["rank"], "-");
    auto arcade = Board(url, a, true);
    // Arcade XP has its own ranking. The same player is second in XP but first here with 10, as
    // the other one sent 0.
    EXPECT_EQ(arcade["ArcadeXp"]["Leaderboard"][0]["xp"], "10");
    EXPECT_EQ(arcade["ArcadeXp"]["MyDetails"]["rank"], "1");
  }
  // A week later, on the same database.
  GameServer later(dir.path(), {"--rate", "0", "--week-offset", "1"});
  std::string url = later.Url();
  // The client still sends the old week number. The answer is status 1 with the new number,
  // instead of the 2 given for a current week.
  auto rolled = WeekSync(url, c, week, 50, 0);
  EXPECT_EQ(rolled["status"], "1");
  EXPECT_EQ(rolled["wnum"], std::to_string(week + 1));
  auto fresh = Board(url, a, false);
  // The top row is empty, so neither last week's 900 nor the 50 sent with the old number counts
  // for the new week.
  EXPECT_EQ(fresh["XP"]["Leaderboard"][0]["uname"], "-");
  // The page shows this week (empty) and last week's three.
  auto page = HttpGet(url + "/leaderboard");
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("XP last week"), std::string::npos);
  EXPECT_NE(page.body.find("Guest " + std::to_string(b.uid)), std::string::npos);
  EXPECT_NE(page.body.find("<td class=\"n\">900</td>"), std::string::npos);
  EXPECT_EQ(page.body.find("<script"), std::string::npos);
}

TEST(Leaderboards, ThePageEscapesNamesAndReadsInAHeadlessBrowser) {
  if (!std::filesystem::exists("/usr/bin/chromium")) GTEST_SKIP() << "Debian's chromium is not installed";
  TempDir dir;
  GameServer server(dir.path(), {"--rate", "0"});
  std::string url = server.Url();
  auto reg = Post(url, {{"action", "GetUID"}, {"guid", "gp-page"}, {"type", "gp"}, {"deviceid", "page"},
                        {"bv", "5"}, {"platform", "android"}, {"username", "<b>Zara & Co</b>"}, {"guest_id", "-1"}});
  Account z{std::stoi(reg["userid"].get<std::string>()), reg["token"], "page"};
  // Puts the account on this week's board, as only then does its name appear on the page.
  WeekSync(url, z, std::stoi(reg["Wnum"].get<std::string>()), 1234, 0);
  auto page = HttpGet(url + "/leaderboard");
  // Checked from both sides: the escaped name must be there and the raw tag must not.
  EXPECT_NE(page.body.find("&lt;b&gt;Zara &amp; Co&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(page.body.find("<b>Zara"), std::string::npos);

  std::string shot = dir.path() + "/leaderboard.png";
  std::string profile = dir.path() + "/chromium";
  // The browser profile goes into the test's own directory, so the run doesn't touch a user's
  // profile. Both browser runs share these flags.
  std::vector<std::string> flags = {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile,
                                    "--window-size=1200,800"};
  auto dom_args = flags;
  dom_args.push_back("--dump-dom");
  dom_args.push_back(url + "/leaderboard");
  // Prints the page as the browser parsed it. A name taken as text is written out escaped again,
  // while one taken as markup would come out as a real b element.
  auto dom = testsupport::RunProcess("/usr/bin/chromium", dom_args);
  ASSERT_EQ(dom.exit_code, 0) << dom.err;
  // The browser's own reading of the page: the name as text, the figure in its row.
  EXPECT_NE(dom.out.find("&lt;b&gt;Zara &amp; Co&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(dom.out.find("1234"), std::string::npos);
  auto shot_args = flags;
  shot_args.push_back("--screenshot=" + shot);
  shot_args.push_back(url + "/leaderboard");
  auto taken = testsupport::RunProcess("/usr/bin/chromium", shot_args);
  ASSERT_EQ(taken.exit_code, 0) << taken.err;
  ASSERT_TRUE(std::filesystem::exists(shot));
  std::ifstream png(shot, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison skips
  // the first byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(shot), 5000u);
  // When the variable names a directory, the picture is copied there. Overwriting is allowed so
  // that a second run doesn't fail on the old copy.
  if (const char* keep = std::getenv("CREASE_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(shot, std::string(keep) + "/leaderboard.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace servertest
