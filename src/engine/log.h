#pragma once
// The debug log: plain lines, no behaviour hangs on them. Warnings and errors also go to
// stderr; every line goes to the log file when one is set. Tests install a capturing sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view line);
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warn(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

// Appends every line to this file from now on (empty path: no file).
void SetFile(const std::string& path);
// Replaces the stderr echo; returns the previous sink. An empty sink restores the default.
Sink SetSink(Sink sink);
// Silences the stderr echo of warnings (the file and sinks still get them).
void SetQuiet(bool quiet);

// Captures every line written while it lives; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace engine::log
