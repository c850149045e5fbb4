#pragma once
// What the preference database costs the disk: how many transactions it has committed and how
// many times SQLite asked the file system to sync. The counts are process-wide and only grow;
// a caller measures something by the difference of two readings.
#include <cstdint>

namespace engine {

struct StoreCounters {
  uint64_t commits = 0;  // committed transactions of every preference database
  uint64_t syncs = 0;    // fsync/fdatasync requests of their files (database, WAL and journal)
};

StoreCounters ReadStoreCounters();

namespace store_counters_detail {
// The name of the VFS the preference database opens its files through (it counts the syncs
// and otherwise is the system's own); registered on first use.
const char* CountingVfsName();
void CountCommit();
}  // namespace store_counters_detail

}  // namespace engine
