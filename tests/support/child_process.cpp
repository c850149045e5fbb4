/*
 * Forks children that run a test's function. RunUnprivileged carries the child's message back
 * through a pipe and adds a note if the child ended badly, while ForkChild leaves waiting for the
 * pid to its caller.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {
namespace {
constexpr uid_t kNobody = 65534;
}

std::string RunUnprivileged(const std::string& dir, const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    std::string message;
    if (geteuid() == 0) {
      std::error_code ec;
      if (chown(dir.c_str(), kNobody, kNobody) != 0) message = "chown failed";
      for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (chown(e.path().c_str(), kNobody, kNobody) != 0) message = "chown failed";
      // The group goes first: after setuid the process no longer has the right to change it. The
      // chown calls above need root for the same reason.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) message = "cannot drop root";
    }
    if (message.empty()) message = body();
    if (write(fds[1], message.data(), message.size()) < 0) _exit(3);
    close(fds[1]);
    _exit(0);
  }
  // With this end left open, the read loop below would never see end of file.
  close(fds[1]);
  std::string message;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) message.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    message += " (child ended abnormally, status " + std::to_string(status) + ")";
  return message;
}

pid_t ForkChild(const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

}  // namespace testsupport
