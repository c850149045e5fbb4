/*
 * Starts an Xvfb when DISPLAY is unset or empty, learns its number through a pipe and publishes it
 * in DISPLAY. The server's pid is kept for the whole process, so an exit handler can stop it.
 */
#include "desktop/xvfb_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace desktoptest {

namespace {

pid_t server = -1;

void StopServer() {
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = -1;
  }
}

}  // namespace

bool EnsureDisplay(std::string* why) {
  // The final 0 keeps a value the caller's environment already has.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("GALLIUM_DRIVER", "llvmpipe", 0);
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  if (server > 0) return true;
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe for Xvfb";
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only if exec fails; _exit skips the exit handlers inherited from the parent.
    _exit(127);
  }
  // The parent must drop its write end, or the read below would never see end of file when Xvfb
  // dies without writing.
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    *why = "cannot start Xvfb";
    return false;
  }
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    waitpid(child, nullptr, 0);
    *why = "Xvfb did not start (is the xvfb package installed?)";
    return false;
  }
  server = child;
  std::atexit(StopServer);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace desktoptest
