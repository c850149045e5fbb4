// The preference database and its key file as a player or another program may leave them: a
// planted trigger or view, a row put back from an older copy, a second process on the same
// folder, and a key file that is empty or was never finished.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/store/preference_stores.h"
#include "store_test_util.h"
#include "support/process.h"

namespace {

using engine::OpenPreferenceStores;
using storetest::RawQuery;
using Bytes = std::vector<unsigned char>;

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::vector<std::string> SchemaObjects(const std::string& dir) {
  std::vector<std::string> names;
  for (const Bytes& row : RawQuery(dir, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY 1")) names.push_back(Text(row));
  return names;
}

TEST(UntrustedDatabase, PlantedTriggersAndViewsAreRemovedBeforeTheGameWrites) {
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"a trigger that wipes the progress on the next write",
       "CREATE TRIGGER wipe AFTER INSERT ON secure_preferences BEGIN DELETE FROM secure_preferences; "
       "DELETE FROM preferences; END"},
      {"a trigger on the plain store with a quoted name",
       "CREATE TRIGGER \"odd \"\"name\" BEFORE UPDATE ON preferences BEGIN DELETE FROM preferences; END"},
      {"a view", "CREATE VIEW peek AS SELECT * FROM secure_preferences"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    {
      auto stores = OpenPreferenceStores(dir.path());
      ASSERT_TRUE(stores.secure->SetInt("userCoins", 1200));
      ASSERT_TRUE(stores.plain->SetInt("First", 1));
    }
    RawQuery(dir.path(), c.sql);
    engine::log::Capture log;
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_TRUE(log.Contains("the game did not make; it was removed")) << c.what;
    EXPECT_TRUE(stores.secure->SetInt("userTickets", 9));
    EXPECT_TRUE(stores.plain->SetInt("First", 2));
    EXPECT_EQ(stores.secure->GetInt("userCoins"), 1200);
    EXPECT_EQ(stores.secure->GetInt("userTickets"), 9);
    EXPECT_EQ(stores.plain->GetInt("First"), 2);
    EXPECT_EQ(SchemaObjects(dir.path()), (std::vector<std::string>{"table preferences", "table secure_preferences"}));
  }
}

TEST(UntrustedDatabase, AForeignTableIsNamedAndLeftAlone) {
  testsupport::TempDir dir;
  { auto stores = OpenPreferenceStores(dir.path()); }
  RawQuery(dir.path(), "CREATE TABLE notes (text)");
  engine::log::Capture log;
  auto stores = OpenPreferenceStores(dir.path());
  EXPECT_TRUE(log.Contains("holds a table 'notes' the game did not make"));
  EXPECT_TRUE(stores.secure->SetInt("userCoins", 5));
}

// A row put back from an older copy of the file is a value the store once sealed under that
// name with this key: it reads as that older value, and the other values are untouched.
TEST(UntrustedDatabase, AnOlderRowPutBackReadsAsItsOlderValue) {
  testsupport::TempDir dir;
  Bytes coinsHash, oldRow;
  {
    auto stores = OpenPreferenceStores(dir.path());
    ASSERT_TRUE(stores.secure->SetInt("userCoins", 100));
    coinsHash = RawQuery(dir.path(), "SELECT name_hash FROM secure_preferences").at(0);
    oldRow = RawQuery(dir.path(), "SELECT value FROM secure_preferences").at(0);
    ASSERT_TRUE(stores.secure->SetInt("userCoins", 900));
    ASSERT_TRUE(stores.secure->SetInt("userTickets", 4));
  }
  RawQuery(dir.path(), "UPDATE secure_preferences SET value = ?2 WHERE name_hash = ?1", {coinsHash, oldRow});
  {
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_EQ(stores.secure->GetInt("userCoins"), 100);
    EXPECT_EQ(stores.secure->GetInt("userTickets"), 4);
  }
  // Under another name the same old row is refused: the name is part of what was sealed.
  RawQuery(dir.path(), "UPDATE secure_preferences SET value = ?1 WHERE name_hash != ?2", {oldRow, coinsHash});
  engine::log::Capture log;
  auto stores = OpenPreferenceStores(dir.path());
  EXPECT_EQ(stores.secure->GetInt("userTickets"), std::nullopt);
  EXPECT_TRUE(log.Contains("encrypted preference 'userTickets' failed its integrity check"));
  EXPECT_EQ(stores.secure->GetInt("userCoins"), 100);
}

// One process per data folder: a second one is refused with a clear reason and writes nothing.
TEST(UntrustedDatabase, ASecondProcessOnTheSameFolderIsRefused) {
  testsupport::TempDir dir;
  auto first = OpenPreferenceStores(dir.path());
  ASSERT_TRUE(first.CanSave()) << first.problem;
  ASSERT_TRUE(first.secure->SetInt("userCoins", 70));
  auto run = testsupport::RunCrease({"--data-dir", dir.path(), "--quiet", "sim", "--overs", "2"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("another Crease process is using"), std::string::npos) << run.err;
  EXPECT_EQ(first.secure->GetInt("userCoins"), 70);
  first = {};
  // Once the first has closed, the folder is free again.
  auto again = OpenPreferenceStores(dir.path());
  EXPECT_TRUE(again.CanSave()) << again.problem;
  EXPECT_EQ(again.secure->GetInt("userCoins"), 70);
}

TEST(StoreKeyFile, AnEmptyKeyFileIsReportedByNameAndItsValuesAreKept) {
  testsupport::TempDir dir;
  const std::string keyFile = dir.path() + "/" + engine::kStoreKeyFileName;
  std::string key;
  {
    auto stores = OpenPreferenceStores(dir.path());
    ASSERT_TRUE(stores.secure->SetInt("userCoins", 1200));
    key = storetest::ReadFile(keyFile);
  }
  storetest::WriteFile(keyFile, "");  // what a kill while an old version made the file left
  {
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_FALSE(stores.CanSave());
    EXPECT_NE(stores.problem.find(keyFile), std::string::npos) << stores.problem;
    EXPECT_NE(stores.problem.find("it is empty"), std::string::npos) << stores.problem;
    auto run = testsupport::RunCrease({"--data-dir", dir.path(), "--quiet", "sim", "--overs", "2"});
    EXPECT_EQ(run.exit_code, 1) << run.err;
  }
  EXPECT_EQ(storetest::ReadFile(keyFile), "");  // never replaced
  storetest::WriteFile(keyFile, key);
  auto stores = OpenPreferenceStores(dir.path());
  EXPECT_EQ(stores.secure->GetInt("userCoins"), 1200);
}

// The key file appears whole or not at all: made under a temporary name and linked in, and
// processes racing to make it all end up with the one key.
TEST(StoreKeyFile, RacingFirstRunsAgreeOnOneWholeKey) {
  testsupport::TempDir dir;
  const std::string keyFile = dir.path() + "/" + engine::kStoreKeyFileName;
  std::vector<pid_t> children;
  for (int i = 0; i < 6; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      auto key = engine::LoadOrCreateStoreKeyFile(keyFile);
      _exit(key ? 0 : 3);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string key = storetest::ReadFile(keyFile);
  EXPECT_EQ(key.size(), 65u);
  EXPECT_TRUE(engine::ParseStoreKey(key).has_value());
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".new-"), std::string::npos) << e.path();
}

}  // namespace
