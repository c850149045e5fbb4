/*
 * Judges by three environment variables alone, without trying to connect; a variable set to an
 * empty string counts as not set.
 */
#include "desktop/display.h"

#include <cstdlib>

namespace desktop {

bool DisplayAvailable(std::string* why) {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return true;
  if (why) *why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

}  // namespace desktop
