/*
 * Maps keys to names and back through one table indexed by the key's value. The table is built on
 * first use and lives until the program ends, so the views KeyName returns stay valid.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

std::array<std::string, kKeyCount> BuildNames() {
  std::array<std::string, kKeyCount> names;
  auto set = [&](Key k, std::string name) { names[static_cast<int>(k)] = std::move(name); };
  set(Key::None, "None");
  set(Key::Left, "Left");
  set(Key::Right, "Right");
  set(Key::Up, "Up");
  set(Key::Down, "Down");
  // Relies on the letters standing together in alphabetical order in the enum: i = 2 gives Key::C
  // the name "C". The digits below depend on the same layout.
  for (int i = 0; i < 26; ++i)
    set(static_cast<Key>(static_cast<int>(Key::A) + i), std::string(1, static_cast<char>('A' + i)));
  for (int i = 0; i < 10; ++i)
    set(static_cast<Key>(static_cast<int>(Key::Digit0) + i),
        std::string(1, static_cast<char>('0' + i)));
  set(Key::Space, "Space");
  set(Key::Escape, "Escape");
  set(Key::Enter, "Enter");
  set(Key::Back, "Back");
  return names;
}

const std::array<std::string, kKeyCount>& Names() {
  static const std::array<std::string, kKeyCount> names = BuildNames();
  return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  int i = static_cast<int>(key);
  // Key::Count and values cast from outside the enum end here instead of indexing past the table.
  if (i < 0 || i >= kKeyCount) return "None";
  return Names()[i];
}

std::optional<Key> KeyFromName(std::string_view name) {
  // Starts at 1 to leave out Key::None, so the text "None" is an unknown name.
  for (int i = 1; i < kKeyCount; ++i)
    if (SameIgnoringCase(Names()[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine
