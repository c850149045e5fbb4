// The preference database under real failures: a damaged file, a read-only folder, a full
// disk and a process killed in the middle of a burst of writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/log.h"
#include "engine/store/preference_stores.h"
#include "store_test_util.h"
#include "support/child_process.h"
#include "support/process.h"

using engine::OpenPreferenceStores;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> SetAsideFiles(const std::string& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    // SQLite's -wal and -shm companions may be set aside along with the database; skipping them
    // makes one damaged database count as one file.
    if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      found.push_back(e.path());
  }
  return found;
}

void WriteSomeValues(const std::string& dir, int count) {
  auto stores = OpenPreferenceStores(dir);
  for (int i = 0; i < count; ++i) {
    // Long texts make the file grow past its first page: 40 values of 300 bytes are 12000 bytes,
    // so the case that damages bytes from 4096 on has something to hit. The stores close on
    // return, before a test touches the file.
    stores.plain->SetString("plain" + std::to_string(i), std::string(300, 'p'));
    stores.secure->SetInt("secure" + std::to_string(i), i);
  }
}

TEST(PreferenceDatabase, ADamagedFileIsKeptAsideAndTheStoresStartEmpty) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string& original)> damage;
  } cases[] = {
      {"garbage bytes",
       [](const std::string&) {
         std::string junk(5000, '\0');
         // The fixed seed makes the junk the same on every run.
         std::mt19937 rng(7);
         for (auto& c : junk) c = static_cast<char>(rng());
         return junk;
       }},
      {"a valid header over damaged pages",
       [](const std::string& original) {
         std::string bytes = original;
         // The first 4096 bytes, which include the SQLite header, stay intact, so the file still
         // looks like a database at first sight.
         for (size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
         return bytes;
       }},
      {"a file cut short",
       [](const std::string& original) { return original.substr(0, 150); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    WriteSomeValues(dir.path(), 40);
    const std::string db = storetest::DatabasePath(dir.path());
    std::string damaged = c.damage(storetest::ReadFile(db));
    storetest::WriteFile(db, damaged);

    engine::log::Capture log;
    auto stores = OpenPreferenceStores(dir.path());
    // Either message will do, because some damage shows up on opening and some only when the
    // contents are checked.
    EXPECT_TRUE(log.Contains("is damaged") || log.Contains("failed its check")) << c.what;
    EXPECT_EQ(stores.secure->GetInt("secure3"), std::nullopt);
    EXPECT_EQ(stores.plain->GetInt("plain3", -1), -1);
    auto aside = SetAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(storetest::ReadFile(aside[0].string()), damaged);  // kept byte for byte
    EXPECT_EQ(stores.database->set_aside_path(), aside[0].string());
    // The fresh database works.
    EXPECT_TRUE(stores.secure->SetInt("userCoins", 77));
    EXPECT_TRUE(stores.plain->SetInt("First", 1));
    EXPECT_EQ(stores.secure->GetInt("userCoins"), 77);
  }
}

TEST(PreferenceDatabase, AReadOnlyFolderKeepsReadsAndRefusesWrites) {
  struct Case {
    const char* what;
    bool files_read_only;
  } cases[] = {{"read-only folder", false}, {"read-only folder and files", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // Permission bits do not hold back root, so the body runs without privileges. It reports the
    // first problem as text, and an empty string means that every step passed.
    std::string failure = testsupport::RunUnprivileged(dir.path(), [&]() -> std::string {
      {
        auto stores = OpenPreferenceStores(dir.path());
        if (!stores.secure->SetInt("userCoins", 500) || !stores.plain->SetInt("First", 1))
          return "could not write before the folder became read-only";
      }
      if (c.files_read_only)
        for (const auto& e : fs::directory_iterator(dir.path())) chmod(e.path().c_str(), 0400);
      // Mode 0500 still allows listing and entering the folder but not creating files in it, such
      // as the journal files SQLite writes beside a database. The stores that wrote the values are
      // closed by then.
      chmod(dir.path().c_str(), 0500);
      engine::log::Capture log;
      auto stores = OpenPreferenceStores(dir.path());
      if (stores.secure->GetInt("userCoins") != 500) return "encrypted value not readable";
      if (stores.plain->GetInt("First") != 1) return "plain value not readable";
      if (stores.secure->SetInt("userCoins", 600)) return "encrypted write claimed success";
      if (stores.plain->SetInt("First", 2)) return "plain write claimed success";
      if (stores.secure->DeleteKey("userCoins")) return "delete claimed success";
      if (!log.Contains("cannot be written")) return "no error logged";
      // Read again after the refused writes and delete: none of them may have changed what the
      // open store returns.
      if (stores.secure->GetInt("userCoins") != 500) return "value changed";
      return "";
    });
    EXPECT_EQ(failure, "");
    chmod(dir.path().c_str(), 0700);
    for (const auto& e : fs::directory_iterator(dir.path())) chmod(e.path().c_str(), 0600);
    // Opened with normal rights again, the file itself must still hold the first values, not just
    // the store that refused the writes.
    auto stores = OpenPreferenceStores(dir.path());
    EXPECT_EQ(stores.secure->GetInt("userCoins"), 500);
    EXPECT_EQ(stores.plain->GetInt("First"), 1);
  }
}

TEST(PreferenceDatabase, AFullDiskFailsTheWriteAndKeepsEarlierValues) {
  testsupport::TempDir dir;
  WriteSomeValues(dir.path(), 5);
  {
    auto stores = OpenPreferenceStores(dir.path());
    ASSERT_TRUE(stores.secure->SetString("teamlist", "old squad"));
  }
  // The child may not grow any file past 64 KiB: a large value cannot fit, as on a full disk.
  std::string failure = testsupport::RunUnprivileged(dir.path(), [&]() -> std::string {
    auto stores = OpenPreferenceStores(dir.path());
    // Passing the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write call fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::log::Capture log;
    // 1 << 20 is 1048576 bytes, sixteen times the 65536-byte limit.
    std::string huge(1 << 20, 'x');
    if (stores.secure->SetString("teamlist", huge)) return "encrypted write claimed success";
    if (stores.plain->SetString("CTBowler", huge)) return "plain write claimed success";
    if (!log.Contains("not saved")) return "no error logged";
    if (stores.secure->GetString("teamlist") != "old squad") return "old value not readable";
    // The failed write must not leave the connection stuck, for example in an open transaction; a
    // small value still fits under the limit.
    if (!stores.secure->SetInt("userCoins", 3)) return "a small write after the failure failed";
    return "";
  });
  EXPECT_EQ(failure, "");
  auto stores = OpenPreferenceStores(dir.path());
  EXPECT_EQ(stores.secure->GetString("teamlist"), "old squad");
  EXPECT_EQ(stores.secure->GetInt("secure4"), 4);
  // Written by the child after its failed writes, so finding it here shows that it reached the
  // file.
  EXPECT_EQ(stores.secure->GetInt("userCoins"), 3);
  EXPECT_FALSE(stores.plain->HasKey("CTBowler"));
}

// A value that shows its round in every byte, so a torn write cannot pass for a whole one.
std::string RoundText(int round) {
  // Round 12 gives "12;12;12;" and so on up to 1500 characters, so a mix of two rounds matches
  // neither.
  std::string unit = std::to_string(round) + ";";
  std::string text;
  while (text.size() < 1500) text += unit;
  return text;
}

int RoundOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  // atoi stops at the first semicolon, and the whole text is then rebuilt and compared. The result
  // is 0 for a missing value, -1 for a torn one and the round otherwise, so anything below 1 is a
  // failure.
  int round = std::atoi(text->c_str());
  return *text == RoundText(round) ? round : -1;
}

TEST(PreferenceDatabase, AKillDuringABurstOfWritesLeavesOldOrNewValues) {
  constexpr int kKeys = 12;
  // A new seed on each run moves the moment of the kill, so repeated runs hit different points in
  // the writing.
  std::mt19937 rng(std::random_device{}());
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    testsupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = testsupport::ForkChild([&] {
      close(ready[0]);
      engine::log::SetQuiet(true);
      auto stores = OpenPreferenceStores(dir.path());
      for (int round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) {
          std::string n = std::to_string(k);
          stores.secure->SetInt("int" + n, round);
          stores.plain->SetString("plain" + n, RoundText(round));
          stores.secure->SetString("text" + n, RoundText(round));
        }
        // One byte tells the parent that every key has a value, so a missing value after the kill
        // is a real loss. The loop has no end of its own; the child runs until it is killed.
        if (round == 1 && write(ready[1], "r", 1) != 1) _exit(1);
      }
    });
    // Once the parent's copy of the write end is closed, a child that dies early makes the read
    // return 0 instead of blocking forever.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);  // one whole round is on disk
    close(ready[0]);
    // Waits between 0 and 60 ms, so the kill can land anywhere in the rounds that follow.
    usleep(std::uniform_int_distribution<int>(0, 60000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the kill ended the child and that it had not already exited with an error.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Writes happen in one order; what is on disk must be a prefix of it: every value is the
    // latest round or the one before, and never a newer value after an older one.
    auto stores = OpenPreferenceStores(dir.path());
    // Collected in the order the child writes them, int, plain and text for each key, which is
    // what lets neighbours be compared below.
    std::vector<int> rounds;
    for (int k = 0; k < kKeys; ++k) {
      std::string n = std::to_string(k);
      // A missing number becomes -1 and fails the same lower bound as a torn text.
      rounds.push_back(static_cast<int>(stores.secure->GetInt("int" + n, -1)));
      rounds.push_back(RoundOf(stores.plain->GetString("plain" + n)));
      rounds.push_back(RoundOf(stores.secure->GetString("text" + n)));
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
      ASSERT_GE(rounds[i], 1) << "value " << i << " is missing or torn";
      if (i > 0) {
        // If the kill comes in round 5 after four values, the list reads 5, 5, 5, 5, 4, 4 and so
        // on. A rise anywhere would mean that a later write survived while an earlier one was
        // lost.
        ASSERT_LE(rounds[i], rounds[i - 1]) << "value " << i;
      }
    }
    // As the list never rises, its two ends are its extremes, and comparing them limits the whole
    // list to two adjacent rounds.
    EXPECT_LE(rounds.front() - rounds.back(), 1);
  }
}

}  // namespace
