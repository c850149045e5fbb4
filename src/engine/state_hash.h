#pragma once
// Small helpers for folding state into one 64-bit value: the determinism hashes of the ground,
// the replay's per-step check and the match's per-ball hash. Not for security.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// Folds v into h (order matters, so a reordered state hashes differently).
inline uint64_t HashMix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
// The exact bits of a float, so a change in the last place changes the hash.
inline uint64_t HashBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
// FNV-1a of a text.
inline uint64_t HashText(std::string_view s) {
  uint64_t f = 1469598103934665603ull;
  for (unsigned char c : s) f = (f ^ c) * 1099511628211ull;
  return f;
}

}  // namespace engine
