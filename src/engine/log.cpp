/*
 * Sends each line to the log file, if open, and then to either the sink or stderr, using one state
 * shared by the whole program. Capture swaps its own sink in and puts the previous one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine::log {
namespace {

struct State {
  Sink sink;
  std::string file_path;
  std::ofstream file;
  bool quiet = false;
};

State& TheState() {
  static State state;
  return state;
}

const char* Prefix(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

void Write(Level level, std::string_view line) {
  State& s = TheState();
  if (s.file.is_open()) {
    s.file << Prefix(level) << ": " << line << '\n';
    // Flushed per line so that the last lines aren't left in the stream's buffer if the program
    // crashes.
    s.file.flush();
  }
  // A sink replaces the echo and gets Info lines and quiet periods too.
  if (s.sink) {
    s.sink(level, line);
  } else if (level != Level::Info && !s.quiet) {
    std::cerr << "crease: " << Prefix(level) << ": " << line << '\n';
  }
}

void SetFile(const std::string& path) {
  State& s = TheState();
  if (s.file.is_open()) s.file.close();
  s.file_path = path;
  // If opening fails, is_open stays false and Write skips the file.
  if (!path.empty()) s.file.open(path, std::ios::app);
}

Sink SetSink(Sink sink) {
  Sink previous = std::move(TheState().sink);
  TheState().sink = std::move(sink);
  return previous;
}

void SetQuiet(bool quiet) { TheState().quiet = quiet; }

Capture::Capture() {
  previous_ = SetSink([this](Level level, std::string_view line) {
    lines_.push_back(std::string(Prefix(level)) + ": " + std::string(line));
  });
}

Capture::~Capture() { SetSink(std::move(previous_)); }

bool Capture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine::log
