/*
 * Launches CREASE_BIN under xvfb-run with the given arguments, after setting two environment
 * variables in this process, where they stay set after the call.
 */
#include "desktop/window_run.h"

#include <cstdlib>

namespace desktoptest {

testsupport::ProcessResult RunInWindow(const std::vector<std::string>& args, const std::string& audioDriver) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
  // -a makes xvfb-run pick a free server number; the string after -s goes to Xvfb.
  std::vector<std::string> all = {"-a", "-s", "-screen 0 1280x720x24", CREASE_BIN};
  all.insert(all.end(), args.begin(), args.end());
  return testsupport::RunProcess("/usr/bin/xvfb-run", all);
}

}  // namespace desktoptest
