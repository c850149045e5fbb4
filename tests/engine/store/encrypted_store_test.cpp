// The encrypted store against tampering and lost keys: a changed, moved or foreign value
// reads as absent with a logged error and stays in the file; the store key is a 0600 file
// made on the first run, or a setting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "engine/store/preference_stores.h"
#include "store_test_util.h"
#include "support/process.h"

using engine::OpenPreferenceStores;
using storetest::RawQuery;
using Bytes = std::vector<unsigned char>;

namespace {

std::string KeyFile(const std::string& dir) { return dir + "/" + engine::kStoreKeyFileName; }

int64_t RowCount(const std::string& dir) {
  // RawQuery hands back raw bytes, so the count is cast to text and parsed from there.
  auto rows = RawQuery(dir, "SELECT CAST(count(*) AS TEXT) FROM secure_preferences");
  // With no row the result is -1, which cannot be mistaken for a real count.
  return rows.empty() ? -1 : std::stoll(std::string(rows[0].begin(), rows[0].end()));
}

// Writes "userCoins" then "userTickets" and returns their rows' name hashes, in that order.
std::pair<Bytes, Bytes> WriteTwoValues(const std::string& dir) {
  auto stores = OpenPreferenceStores(dir);
  EXPECT_TRUE(stores.secure->SetInt("userCoins", 1200));
  // Only one row exists yet, so the first hash must belong to "userCoins". Reading it before the
  // second write is what ties the hash to its name, since the file does not show names.
  Bytes coins = RawQuery(dir, "SELECT name_hash FROM secure_preferences").at(0);
  EXPECT_TRUE(stores.secure->SetInt("userTickets", 9));
  // With two rows present, whichever is not the coins row is the tickets row.
  Bytes tickets = RawQuery(dir, "SELECT name_hash FROM secure_preferences WHERE name_hash != ?1",
                           {coins}).at(0);
  return {coins, tickets};
}

TEST(EncryptedStore, DamagedValuesReadAsAbsentAndStayInTheFile) {
  struct Case {
    const char* what;
    // Each damage function gets both name hashes and edits the database directly, after
    // WriteTwoValues has closed its stores.
    std::function<void(const std::string& dir, const Bytes& coins, const Bytes& tickets)> damage;
  } cases[] = {
      {"a flipped byte in the sealed value",
       [](const std::string& dir, const Bytes& coins, const Bytes&) {
         Bytes v = RawQuery(dir, "SELECT value FROM secure_preferences WHERE name_hash = ?1",
                            {coins}).at(0);
         // One bit changes and the length stays the same, so the value's size cannot give the
         // damage away.
         v[v.size() / 2] ^= 0x01;
         RawQuery(dir, "UPDATE secure_preferences SET value = ?2 WHERE name_hash = ?1", {coins, v});
       }},
      {"another key's value copied over it",
       [](const std::string& dir, const Bytes& coins, const Bytes& tickets) {
         // The copied value is intact and sealed with the right key, so it can be refused only if
         // a sealed value is bound to the name it was written under.
         Bytes v = RawQuery(dir, "SELECT value FROM secure_preferences WHERE name_hash = ?1",
                            {tickets}).at(0);
         RawQuery(dir, "UPDATE secure_preferences SET value = ?2 WHERE name_hash = ?1", {coins, v});
       }},
      {"a truncated value",
       [](const std::string& dir, const Bytes& coins, const Bytes&) {
         RawQuery(dir, "UPDATE secure_preferences SET value = substr(value, 1, 20) WHERE "
                       "name_hash = ?1", {coins});
       }},
      {"a value that is not a blob at all",
       [](const std::string& dir, const Bytes& coins, const Bytes&) {
         // SQLite lets a column hold an integer where a blob is expected, so the reader has to
         // cope with the wrong type too.
         RawQuery(dir, "UPDATE secure_preferences SET value = 1200 WHERE name_hash = ?1", {coins});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    auto [coins, tickets] = WriteTwoValues(dir.path());
    c.damage(dir.path(), coins, tickets);
    // Starts before the stores open, so errors logged while opening are captured as well as those
    // from reads.
    engine::log::Capture log;
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_EQ(stores.secure->GetInt("userCoins"), std::nullopt);
    // The form with a fallback must treat a damaged value just like an absent one.
    EXPECT_EQ(stores.secure->GetInt("userCoins", 0), 0);
    EXPECT_FALSE(stores.secure->HasKey("userCoins"));
    EXPECT_TRUE(log.Contains("error: encrypted preference 'userCoins'")) << c.what;
    EXPECT_EQ(stores.secure->GetInt("userTickets"), 9);  // the untouched value still reads
    EXPECT_EQ(RowCount(dir.path()), 2);                   // reading deleted nothing
    // Writing the key again replaces the damaged value.
    EXPECT_TRUE(stores.secure->SetInt("userCoins", 1300));
    EXPECT_EQ(stores.secure->GetInt("userCoins"), 1300);
  }
}

TEST(EncryptedStore, ALostKeyFileHidesOldValuesButNeverDestroysThem) {
  testsupport::TempDir dir;
  std::string saved_key;
  {
    auto stores = OpenPreferenceStores(dir.path());
    ASSERT_TRUE(stores.secure->SetInt("userXP", 4200));
    ASSERT_TRUE(stores.secure->SetString("tour", "1&2&3&4&x"));
  }
  // Taken after the block above has closed the stores, so the key can be put back byte for byte
  // later.
  saved_key = storetest::ReadFile(KeyFile(dir.path()));
  std::filesystem::remove(KeyFile(dir.path()));
  {
    engine::log::Capture log;
    auto stores = OpenPreferenceStores(dir.path());  // makes a new key
    EXPECT_TRUE(log.Contains("2 encrypted preference values were written with another store key"));
    // Both old rows are counted as foreign: they are still in the file but cannot be read with the
    // new key.
    EXPECT_EQ(stores.secure->ForeignValueCount(), 2);
    EXPECT_EQ(stores.secure->GetInt("userXP"), std::nullopt);
    // The new "userXP" must get a row of its own beside the old one. If it replaced that row, the
    // 4200 expected at the end would be gone.
    EXPECT_TRUE(stores.secure->SetInt("userXP", 10));  // the game goes on with the new key
    EXPECT_TRUE(stores.secure->DeleteAll());           // and even clearing it keeps the old ones
  }
  EXPECT_NE(storetest::ReadFile(KeyFile(dir.path())), saved_key);
  storetest::WriteFile(KeyFile(dir.path()), saved_key);
  auto stores = OpenPreferenceStores(dir.path());
  EXPECT_EQ(stores.secure->GetInt("userXP"), 4200);
  EXPECT_EQ(stores.secure->GetString("tour"), "1&2&3&4&x");
  // With the old key back nothing is foreign: the row written with the interim key was removed by
  // DeleteAll, which touches only the current key's values.
  EXPECT_EQ(stores.secure->ForeignValueCount(), 0);
}

TEST(EncryptedStore, KeyFileIsMadeOnceWithOwnerOnlyAccess) {
  testsupport::TempDir dir;
  { auto stores = OpenPreferenceStores(dir.path()); }
  struct stat st{};
  ASSERT_EQ(stat(KeyFile(dir.path()).c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string key = storetest::ReadFile(KeyFile(dir.path()));
  // 64 hex digits and a newline.
  EXPECT_EQ(key.size(), 65u);
  EXPECT_TRUE(engine::ParseStoreKey(key).has_value());
  { auto stores = OpenPreferenceStores(dir.path()); }
  EXPECT_EQ(storetest::ReadFile(KeyFile(dir.path())), key);  // reused, not regenerated
}

TEST(EncryptedStore, AMalformedKeyIsKeptAndTheStoreRefusesWrites) {
  // The last text has the full 64 characters but ends in g, which is not a hex digit, so checking
  // the length alone would let it through.
  for (const char* text : {"", "not a key\n", "abcd\n", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeefg\n"}) {
    SCOPED_TRACE(text);
    testsupport::TempDir dir;
    storetest::WriteFile(KeyFile(dir.path()), text);
    engine::log::Capture log;
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_FALSE(stores.secure->available());
    EXPECT_FALSE(stores.secure->SetInt("userCoins", 5));
    EXPECT_EQ(stores.secure->GetInt("userCoins"), std::nullopt);
    EXPECT_TRUE(log.Contains("is not a valid key"));
    // The bad file must stay exactly as found; putting a new key over it would destroy whatever
    // could still be recovered from it.
    EXPECT_EQ(storetest::ReadFile(KeyFile(dir.path())), text);
    EXPECT_TRUE(stores.plain->SetInt("First", 1));  // the plain store still works
  }
}

TEST(EncryptedStore, TheKeyCanComeFromASetting) {
  testsupport::TempDir dir;
  const std::string hex(64, 'a');
  // The environment belongs to the whole process, so each setting is removed again before it can
  // affect a later open.
  setenv("CREASE_STORE_KEY", hex.c_str(), 1);
  {
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_TRUE(stores.secure->SetInt("userSpins", 3));
  }
  // A key from the setting must not leave a key file behind.
  EXPECT_FALSE(std::filesystem::exists(KeyFile(dir.path())));
  unsetenv("CREASE_STORE_KEY");
  {
    // Another key (a new key file) cannot read it; the setting's key can, also as a key file.
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_EQ(stores.secure->GetInt("userSpins"), std::nullopt);
  }
  std::string key_path = dir.path() + "/elsewhere.key";
  storetest::WriteFile(key_path, hex + "\n");
  setenv("CREASE_STORE_KEY_FILE", key_path.c_str(), 1);
  // The folder has its own key file by now, made by the block above, so reading 3 also shows that
  // the setting wins over it. Unsetting it before the read shows that the key is needed only while
  // opening.
  auto stores = OpenPreferenceStores(dir.path());
  unsetenv("CREASE_STORE_KEY_FILE");
  EXPECT_EQ(stores.secure->GetInt("userSpins"), 3);
}

}  // namespace
