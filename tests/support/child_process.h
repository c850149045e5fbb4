#pragma once
// Runs a piece of a test in a forked child: for a process that must be killed, or that must
// run without root's right to ignore file permissions.
#include <sys/types.h>

#include <functional>
#include <string>

namespace testsupport {

// Runs body in a child process and returns what it returned: empty means success, anything
// else is the failure to report. When the tests run as root, the child first gives dir (and
// everything under it) to an unprivileged user and becomes that user, so that a read-only
// folder really is read-only for it.
std::string RunUnprivileged(const std::string& dir, const std::function<std::string()>& body);

// Forks a child that runs body and then exits; returns its pid.
pid_t ForkChild(const std::function<void()>& body);

}  // namespace testsupport
