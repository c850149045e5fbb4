// The command line, from whatever words (the input split at newlines): it is read or refused
// with a usage error, never a crash; every numeric option a command reads comes back finite and
// within its range, or is refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "apps/cli.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::log::SetSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)ready;
  if (size > 4096) return 0;
  std::vector<std::string> words = {"crease"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());

  apps::ParsedCommandLine parsed;
  try {
    apps::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed);
  } catch (const apps::UsageError&) {
    return 0;
  }
  if (parsed.command && parsed.args.Positional().size() > parsed.command->max_positional) __builtin_trap();
  for (const auto& [name, value] : parsed.args.values_) {
    if (parsed.command) {
      bool known = false;
      for (const apps::OptionSpec& o : parsed.command->options) known |= o.name == name;
      if (!known) __builtin_trap();
    }
    try {
      double v = parsed.args.GetDouble(name, 0, -1e6, 1e6);
      if (!std::isfinite(v) || v < -1e6 || v > 1e6) __builtin_trap();
    } catch (const apps::UsageError&) {
    }
    try {
      long long v = parsed.args.GetInt(name, 0, -1000, 1000);
      if (v < -1000 || v > 1000) __builtin_trap();
    } catch (const apps::UsageError&) {
    }
  }
  return 0;
}
