/*
 * Binds a context to the installed secure and plain stores by reference.
 */
#include "game/modes/mode_context.h"

#include "game/persistence/progress_stores.h"

namespace crease {

ModeContext ModeContext::Installed(uint64_t seed) {
  return ModeContext{ProgressStores::Secure(), ProgressStores::Plain(), seed};
}

}  // namespace crease
