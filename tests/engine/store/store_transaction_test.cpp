// Groups of preference writes are kept whole or not at all, on both stores of the preference
// database at once and on the in-memory store; nested groups join the outer one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/preference_stores.h"
#include "store_test_util.h"
#include "support/process.h"

using engine::KeyValueStore;
using Group = engine::KeyValueStore::Transaction;

namespace {

// The stores a group is tried on: the two stores of one database file (reopened before
// checking, so only what reached the file counts) or one in-memory store standing for both.
struct Stores {
  virtual ~Stores() = default;
  virtual KeyValueStore& plain() = 0;
  virtual KeyValueStore& secure() = 0;
  virtual void Reopen() {}
};

struct FileStores : Stores {
  testsupport::TempDir dir;
  engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
  KeyValueStore& plain() override { return *stores.plain; }
  KeyValueStore& secure() override { return *stores.secure; }
  void Reopen() override {
    stores = {};
    stores = engine::OpenPreferenceStores(dir.path());
  }
};

struct MemoryStores : Stores {
  engine::MemoryStore store;
  KeyValueStore& plain() override { return store; }
  KeyValueStore& secure() override { return store; }
};

void Before(Stores& s) {
  s.plain().SetInt("coins", 1);
  s.secure().SetInt("tickets", 1);
  s.secure().SetInt("0Refund", 5);
}

void Change(Stores& s) {
  s.plain().SetInt("coins", 2);
  s.secure().SetInt("tickets", 6);
  s.secure().DeleteKey("0Refund");
}

bool Changed(Stores& s) {
  const bool all = s.plain().GetInt("coins", 0) == 2 && s.secure().GetInt("tickets", 0) == 6 &&
                   !s.secure().HasKey("0Refund");
  const bool none = s.plain().GetInt("coins", 0) == 1 && s.secure().GetInt("tickets", 0) == 1 &&
                    s.secure().GetInt("0Refund", 0) == 5;
  EXPECT_TRUE(all || none) << "a group was kept in part";
  return all;
}

TEST(PreferenceGroups, AGroupIsKeptWholeOrNotAtAll) {
  struct Case {
    const char* name;
    // Runs the writes in groups; the outermost Commit's result, or nothing when abandoned.
    std::function<std::optional<bool>(Stores&)> run;
    bool kept;
    bool error_logged;
  };
  const Case cases[] = {
      {"committed",
       [](Stores& s) -> std::optional<bool> {
         Group g(s.secure());
         Change(s);
         return g.Commit();
       },
       true, false},
      {"abandoned",
       [](Stores& s) -> std::optional<bool> {
         Group g(s.plain());
         Change(s);
         return std::nullopt;
       },
       false, true},
      {"inner on the other store, both committed",
       [](Stores& s) -> std::optional<bool> {
         Group outer(s.plain());
         s.plain().SetInt("coins", 2);
         {
           Group inner(s.secure());
           s.secure().SetInt("tickets", 6);
           s.secure().DeleteKey("0Refund");
           EXPECT_TRUE(inner.Commit());
         }
         return outer.Commit();
       },
       true, false},
      {"inner committed, outer abandoned",
       [](Stores& s) -> std::optional<bool> {
         Group outer(s.secure());
         Group inner(s.secure());
         Change(s);
         EXPECT_TRUE(inner.Commit());
         return std::nullopt;
       },
       false, true},
      {"inner abandoned, outer committed",
       [](Stores& s) -> std::optional<bool> {
         Group outer(s.secure());
         s.plain().SetInt("coins", 2);
         { Group inner(s.secure()); Change(s); }
         return outer.Commit();
       },
       false, true},
  };
  for (bool file : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file ? "database " : "memory ") + c.name);
      std::unique_ptr<Stores> s;
      if (file) s = std::make_unique<FileStores>();
      else s = std::make_unique<MemoryStores>();
      Before(*s);
      engine::log::Capture log;
      std::optional<bool> committed = c.run(*s);
      if (committed) {
        EXPECT_EQ(*committed, c.kept);
      }
      EXPECT_EQ(log.Contains("group of"), c.error_logged);
      s->Reopen();
      EXPECT_EQ(Changed(*s), c.kept);
      // The store goes on working after the group.
      EXPECT_TRUE(s->plain().SetInt("after", 1));
      s->Reopen();
      EXPECT_EQ(s->plain().GetInt("after", 0), 1);
    }
  }
}

// A write the database refuses in the middle of a group: the commit reports false, nothing
// of the group is kept, and later writes of the group are refused rather than kept alone.
TEST(PreferenceGroups, AFailedWriteRollsTheWholeGroupBack) {
  FileStores s;
  Before(s);
  s.Reopen();
  // Planted while the stores are open: a trigger found in the file on opening is removed.
  storetest::RawQuery(s.dir.path(),
                      "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'refused' "
                      "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
  engine::log::Capture log;
  {
    Group g(s.secure());
    EXPECT_TRUE(s.plain().SetInt("coins", 2));
    EXPECT_TRUE(s.secure().SetInt("tickets", 6));
    EXPECT_FALSE(s.plain().SetInt("refused", 1));
    EXPECT_FALSE(s.secure().DeleteKey("0Refund"));
    EXPECT_FALSE(g.Commit());
  }
  EXPECT_TRUE(log.Contains("a group of writes was not saved"));
  s.Reopen();
  EXPECT_FALSE(Changed(s));
  EXPECT_TRUE(s.secure().SetInt("tickets", 7));
  s.Reopen();
  EXPECT_EQ(s.secure().GetInt("tickets", 0), 7);
}

}  // namespace
