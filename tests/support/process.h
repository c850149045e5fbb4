#pragma once
// Runs the real `crease` executable (or any program) for end-to-end tests.
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exit_code = -1;  // 128 + signal when killed by a signal
  std::string out;
  std::string err;
};

// Runs program with args, feeding stdin_text on standard input; waits for it to end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdin_text = "");

// Runs the crease executable built with the tests.
ProcessResult RunCrease(const std::vector<std::string>& args, const std::string& stdin_text = "");

// A fresh empty folder under the system temp dir, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The whole text of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace testsupport
