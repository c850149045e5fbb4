#pragma once
// The points encoder and decoder: a keyed text code of an integer (key 1 to 9) that travels
// beside totals and tallies between the game and its server. Both sides compile this one
// file, so a code one writes the other reads. It is a check against tampered or garbled
// numbers in transit, not a secret: whoever has the game has the encoder.
#include <optional>
#include <string>

namespace crease {

inline constexpr int kMinPointsKey = 1;
inline constexpr int kMaxPointsKey = 9;

// The code of `value` under `key`; an empty text for a key outside 1 to 9.
std::string EncryptPointsSystem(int value, int key);
// The value a code stands for, or nothing when the code is not one the encoder writes with
// this key (a wrong key, a changed letter, a cut text, a number outside 32 bits).
std::optional<int> DecryptPointsSystem(const std::string& code, int key);

}  // namespace crease
