// The achievement and kit records merged with the game server's.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/economy/achievement_records.h"

using namespace crease;

namespace {
// A 15-entry record with `first` as entry 0 and reset entries after it.
std::string Ach(const std::string& first, const std::string& rest) {
  std::string text = first;
  for (int i = 1; i < 15; ++i) text += "|" + rest;
  return text;
}
std::string Kit(const std::string& first, const std::string& rest) {
  std::string text = first;
  for (int i = 1; i < 5; ++i) text += "|" + rest;
  return text;
}
}  // namespace

TEST(AchievementRecords, MergeAddsCountsOrTakesTheLevelUps) {
  struct Case {
    const char *server, *pending, *merged;
  } cases[] = {{"2-10-5", "0-3-0", "2-13-5"}, {"2-10-5", "1-4-0", "3-4-0"},
               {"1-0-0", "0-0-0", "1-0-0"},   {"3-7-7", "2-1-1", "5-1-1"}};
  for (const Case& c : cases)
    EXPECT_EQ(AddAchievments(Ach(c.server, "1-0-0"), Ach(c.pending, "0-0-0")),
              Ach(c.merged, "1-0-0"))
        << c.server << " + " << c.pending;
}

TEST(AchievementRecords, KitMergeAddsCountsUnlessTheKitWasReset) {
  EXPECT_EQ(AddKitDetails(Kit("12", "0"), Kit("3-0", "0-0")), Kit("15", "0"));
  EXPECT_EQ(AddKitDetails(Kit("12", "0"), Kit("7-1", "0-0")), Kit("7", "0"));
}

TEST(AchievementRecords, ResetValuesHaveEveryEntry) {
  EXPECT_EQ(ResetText(kKitDetailsShape), "0|0|0|0|0");
  EXPECT_EQ(ResetText(kToUpdateKitShape), "0-0|0-0|0-0|0-0|0-0");
  EXPECT_EQ(ResetText(kAchDetailsShape), Ach("1-0-0", "1-0-0"));
}

TEST(AchievementRecords, MalformedEntriesReadAsResetEntries) {
  engine::log::Capture log;
  // Short record, a bad number, a wrong field count and a negative number.
  Record r = ParseRecord("2-5-1|x-1-1|3-3|4-4-4|1--1", kAchDetailsShape, "test record");
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(r[0], (std::vector<int>{2, 5, 1}));
  EXPECT_EQ(r[1], (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(r[2], (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(r[3], (std::vector<int>{4, 4, 4}));
  EXPECT_EQ(r[4], (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(r[14], (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(log.Contains("test record"));
  // A server record of the wrong shape still merges entry by entry.
  EXPECT_EQ(AddKitDetails("4|5", Kit("1-0", "0-0")), "5|5|0|0|0");
}
