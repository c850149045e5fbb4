#pragma once
// The database's schema, brought up to the newest version when a server starts. Several
// servers starting at once on one PostgreSQL take turns (an advisory lock); SQLite's write
// lock does the same for one file.
#include "database.h"

namespace crease_server {

inline constexpr int kSchemaVersion = 1;

// Applies every step above the stored version; returns the version now stored. A database
// newer than this server knows is refused (DatabaseError).
int MigrateSchema(Connection& c, Dialect dialect);

}  // namespace crease_server
