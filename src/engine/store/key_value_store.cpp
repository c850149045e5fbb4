/*
 * Logs an abandoned group out of line, so the interface header does not include engine/log.h.
 */
#include "engine/store/key_value_store.h"

#include "engine/log.h"

namespace engine {

void KeyValueStore::LogUngroupedAbandon() {
  log::Error("a group of preference writes was abandoned on a store that keeps each write as "
             "it is made; the writes already made stay");
}

}  // namespace engine
