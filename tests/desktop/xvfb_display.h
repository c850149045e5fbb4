#pragma once
// A virtual X display for window tests: when no display is set, starts Xvfb on a free
// display number (it picks one itself and tells us), points DISPLAY at it and asks Mesa for
// its software renderer. The server is stopped when the test program ends.
#include <string>

namespace desktoptest {

// True when a display is there (already, or started now); `why` says what failed.
bool EnsureDisplay(std::string* why);

}  // namespace desktoptest
