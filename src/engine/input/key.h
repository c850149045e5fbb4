#pragma once
// The keys the game reads: arrows, letters, digits and a few controls. Names ("Left", "S",
// "7", "Space") are what input scripts use.
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  None,
  Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Enter,
  Back,  // the device's back button
  Count  // number of keys; not a key
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Left", "A", "0", "Space", "Escape", "Enter", "Back"; "None" for Key::None.
std::string_view KeyName(Key key);
// The key of a name, case-insensitive; nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
