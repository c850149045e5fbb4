#pragma once
// `crease` run in a window on a virtual X display (xvfb-run) with Mesa's software renderer,
// and SDL's sound on the given audio driver ("dummy" mixes into nothing, like a machine
// with a sound card nobody hears; an unknown name is a machine with no audio at all).
#include <string>
#include <vector>

#include "support/process.h"

namespace desktoptest {

testsupport::ProcessResult RunInWindow(const std::vector<std::string>& args, const std::string& audioDriver = "dummy");

}  // namespace desktoptest
