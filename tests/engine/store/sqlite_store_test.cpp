// Both preference stores keep typed values across a restart, stay apart from each other, and
// the encrypted one leaves no key name or value readable in the file.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/store/preference_stores.h"
#include "store_test_util.h"
#include "support/process.h"

using engine::KeyValueStore;
using engine::OpenPreferenceStores;
using engine::PreferenceStores;

namespace {

using Pick = std::function<KeyValueStore&(PreferenceStores&)>;
const std::pair<const char*, Pick> kStores[] = {
    {"plain", [](PreferenceStores& s) -> KeyValueStore& { return *s.plain; }},
    {"encrypted", [](PreferenceStores& s) -> KeyValueStore& { return *s.secure; }},
};

TEST(PreferenceStores, TypedValuesSurviveReopening) {
  const int64_t big = std::numeric_limits<int64_t>::max();
  const int64_t small = std::numeric_limits<int64_t>::min();
  const std::string odd_text = std::string("two\nlines, a \"quote\", ' ; DROP TABLE x; \0 nul", 44) +
                               " and \xc3\xa9\xe2\x82\xac";
  for (const auto& [name, pick] : kStores) {
    SCOPED_TRACE(name);
    testsupport::TempDir dir;
    {
      auto stores = OpenPreferenceStores(dir.path());
      KeyValueStore& s = pick(stores);
      ASSERT_TRUE(s.SetInt("coins", -500));
      ASSERT_TRUE(s.SetInt("big", big));
      ASSERT_TRUE(s.SetInt("small", small));
      ASSERT_TRUE(s.SetFloat("volume", 0.25));
      ASSERT_TRUE(s.SetString("settings", "1|0|0.5|1|1"));
      ASSERT_TRUE(s.SetString("empty", ""));
      ASSERT_TRUE(s.SetString(odd_text, odd_text));  // keys and values are never SQL
      ASSERT_TRUE(s.SetInt("replaced", 1));
      ASSERT_TRUE(s.SetString("replaced", "now a text"));
      ASSERT_TRUE(s.SetInt("gone", 7));
      ASSERT_TRUE(s.DeleteKey("gone"));
    }
    auto stores = OpenPreferenceStores(dir.path());
    KeyValueStore& s = pick(stores);
    EXPECT_EQ(s.GetInt("coins"), -500);
    EXPECT_EQ(s.GetInt("big"), big);
    EXPECT_EQ(s.GetInt("small"), small);
    EXPECT_EQ(s.GetFloat("volume"), 0.25);
    EXPECT_EQ(s.GetString("settings"), "1|0|0.5|1|1");
    EXPECT_EQ(s.GetString("empty"), "");
    EXPECT_EQ(s.GetString(odd_text), odd_text);
    EXPECT_EQ(s.GetString("replaced"), "now a text");
    EXPECT_EQ(s.GetInt("replaced"), std::nullopt);
    EXPECT_FALSE(s.HasKey("gone"));
    // A value read as another type is absent, and the fallback is used.
    EXPECT_EQ(s.GetString("coins"), std::nullopt);
    EXPECT_EQ(s.GetFloat("coins"), std::nullopt);
    EXPECT_EQ(s.GetInt("volume"), std::nullopt);
    EXPECT_EQ(s.GetInt("settings", 42), 42);
    EXPECT_TRUE(s.DeleteAll());
    EXPECT_FALSE(s.HasKey("coins"));
  }
}

TEST(PreferenceStores, TheTwoStoresAreSeparate) {
  testsupport::TempDir dir;
  auto stores = OpenPreferenceStores(dir.path());
  ASSERT_TRUE(stores.plain->SetInt("ZenithPakistanLeagueMatchIndex", 3));
  ASSERT_TRUE(stores.secure->SetInt("userCoins", 250));
  // The encrypted store's has-key also answers for a plain name; its reads do not.
  EXPECT_TRUE(stores.secure->HasKey("ZenithPakistanLeagueMatchIndex"));
  EXPECT_EQ(stores.secure->GetInt("ZenithPakistanLeagueMatchIndex"), std::nullopt);
  EXPECT_FALSE(stores.plain->HasKey("userCoins"));
  // Clearing the plain store leaves the encrypted one alone, and the other way round.
  ASSERT_TRUE(stores.plain->DeleteAll());
  EXPECT_EQ(stores.secure->GetInt("userCoins"), 250);
  ASSERT_TRUE(stores.plain->SetInt("First", 1));
  ASSERT_TRUE(stores.secure->DeleteAll());
  EXPECT_EQ(stores.plain->GetInt("First"), 1);
}

TEST(PreferenceStores, EncryptedNamesAndValuesAreNotInTheFile) {
  testsupport::TempDir dir;
  {
    auto stores = OpenPreferenceStores(dir.path());
    ASSERT_TRUE(stores.secure->SetString("teamlistWC", "SecretSquadText"));
    ASSERT_TRUE(stores.secure->SetInt("userCoins", 0x5a5a5a5a));
    ASSERT_TRUE(stores.plain->SetString("prefGoogleName", "VisibleName"));
  }
  std::string bytes = storetest::ReadFile(storetest::DatabasePath(dir.path()));
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.find("VisibleName"), std::string::npos);  // the plain store is plain
  for (const char* secret : {"teamlistWC", "SecretSquadText", "userCoins", "ZZZZ"})
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

}  // namespace
