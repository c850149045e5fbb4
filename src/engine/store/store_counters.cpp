/*
 * Counts committed transactions and file syncs for the whole process. The syncs are seen by a
 * wrapper around SQLite's default VFS, which is registered when its name is first asked for. Its
 * Open places the system's file behind a small one of our own, and the file methods forward each
 * call to that inner file, with Sync adding to the count on the way. Commits are reported by a
 * direct call instead.
 */
#include "engine/store/store_counters.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

std::atomic<uint64_t> g_commits{0};
std::atomic<uint64_t> g_syncs{0};
// Set during registration and put back to null if that fails, so it also tells whether the wrapper
// can be used.
sqlite3_vfs* g_real = nullptr;
// Static because SQLite keeps the pointer it is given at registration and does not copy the
// struct.
sqlite3_vfs g_vfs;

// Our file comes first; the system's file lives in the same allocation right after it.
struct CountingFile {
  // Must stay the first member: SQLite passes a sqlite3_file pointer, and Real casts it back to
  // the whole struct.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

// Closes the inner file only. The memory of both files is SQLite's, so nothing is freed here.
int Close(sqlite3_file* f) {
  sqlite3_file* r = Real(f);
  int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
  return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // Counted before the call is forwarded, so a sync that fails is counted too.
  g_syncs.fetch_add(1, std::memory_order_relaxed);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// One table of methods per version the system's files may have, so that SQLite never calls a
// method the real file lacks.
const sqlite3_io_methods* MethodsFor(int version) {
  // The entries follow the field order of sqlite3_io_methods. Lock and Unlock have the same
  // signature, so swapping them would still compile.
  static const sqlite3_io_methods v3 = {3,        Close,      Read,       Write,      Truncate,   Sync,
                                        FileSize, Lock,       Unlock,     CheckReservedLock,      FileControl,
                                        SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                        ShmUnmap, Fetch,      Unfetch};
  static const sqlite3_io_methods v2 = [] {
    sqlite3_io_methods m = v3;
    m.iVersion = 2;
    m.xFetch = nullptr;
    m.xUnfetch = nullptr;
    return m;
  }();
  // Starts from v2, so the fetch methods are already null and only the shared-memory ones remain
  // to be cleared.
  static const sqlite3_io_methods v1 = [] {
    sqlite3_io_methods m = v2;
    m.iVersion = 1;
    m.xShmMap = nullptr;
    m.xShmLock = nullptr;
    m.xShmBarrier = nullptr;
    m.xShmUnmap = nullptr;
    return m;
  }();
  // Versions above 3 use the v3 table, as nothing newer is forwarded. A version 2 file gets shared
  // memory but no fetch.
  return version >= 3 ? &v3 : version == 2 ? &v2 : &v1;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  // Points just past our struct: with 8-byte pointers the struct takes 16 bytes, so the system's
  // file starts at byte 16.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  int rc = g_real->xOpen(g_real, name, file->real, flags, out_flags);
  // Depends on the inner methods and not on rc: SQLite calls xClose even after a failed open when
  // pMethods is set, and the inner file must then be closed.
  if (file->real->pMethods) file->base.pMethods = MethodsFor(file->real->pMethods->iVersion);
  return rc;
}

void Register() {
  g_real = sqlite3_vfs_find(nullptr);
  if (!g_real) return;
  // The copy carries over the version, the path length limit and the calls that are not replaced
  // below.
  g_vfs = *g_real;
  // SQLite allocates this many bytes per file, so it must cover both parts: 16 for ours and 120
  // for the system's would make 136.
  g_vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
  g_vfs.zName = "crease-counting";
  g_vfs.pNext = nullptr;
  g_vfs.xOpen = Open;
  // The other calls go to the system VFS with its own pointer.
  g_vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync_dir) { return g_real->xDelete(g_real, name, sync_dir); };
  g_vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
  };
  g_vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
  };
  g_vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); };
  g_vfs.xSleep = [](sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); };
  g_vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); };
  g_vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); };
  // The version is tested first because the field exists only from version 2 of the struct on.
  if (g_real->iVersion >= 2 && g_real->xCurrentTimeInt64)
    g_vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); };
  // The 0 leaves the system VFS as the default, so only connections that ask for this one by name
  // are counted.
  if (sqlite3_vfs_register(&g_vfs, 0) != SQLITE_OK) g_real = nullptr;
}

}  // namespace

// The two loads are separate, so a commit or sync on another thread may fall between them.
StoreCounters ReadStoreCounters() {
  return {g_commits.load(std::memory_order_relaxed), g_syncs.load(std::memory_order_relaxed)};
}

namespace store_counters_detail {

const char* CountingVfsName() {
  // Threads that arrive during the first call wait until registration has ended. A failed
  // registration is not tried again: later calls return null as well.
  static std::once_flag once;
  std::call_once(once, Register);
  return g_real ? g_vfs.zName : nullptr;
}

void CountCommit() { g_commits.fetch_add(1, std::memory_order_relaxed); }

}  // namespace store_counters_detail
}  // namespace engine
