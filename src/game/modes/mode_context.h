#pragma once
// What the tournament and challenge code works with: the two preference stores and the seed
// that every simulated result draws from. Draws come from streams keyed to the position in
// the tournament, so a tournament resumed after a restart draws what it would have drawn.
#include <cstdint>
#include <initializer_list>

#include "engine/random.h"
#include "engine/store/key_value_store.h"

namespace crease {

struct ModeContext {
  engine::KeyValueStore& secure;  // the encrypted store
  engine::KeyValueStore& plain;   // the plain store
  uint64_t seed = 0;

  engine::Random Stream(std::initializer_list<uint64_t> key) const {
    return engine::Random::Stream(seed, key);
  }
  // The progress stores the game has installed: balances change through the progress save
  // operations, which write those stores, so the tournament texts must live there too.
  static ModeContext Installed(uint64_t seed);
};

}  // namespace crease
