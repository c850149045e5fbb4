#pragma once
// Whether a window can be opened here at all, asked before SDL is started so that a machine
// without a display gets one clear line instead of an SDL error.
#include <string>

namespace desktop {

// True when an X11 or Wayland display is named in the environment (or SDL is told to use
// another video driver explicitly). `why` says what is missing when it is false.
bool DisplayAvailable(std::string* why = nullptr);

}  // namespace desktop
