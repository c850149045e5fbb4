/*
 * Produces repeatable 64-bit draws and maps them to integers, floats and chances. The public draws
 * all pass through NextU64, which counts them and either takes the value from a tape or generates
 * and perhaps records it. Changing how many draws a method takes therefore shifts all later
 * results and breaks old tapes.
 */
#include "engine/random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix maps distinct inputs to distinct outputs, so the four words can't all be zero, a
  // state the generator would never leave.
  for (auto& word : s_) word = SplitMix(x);
}

Random Random::Stream(uint64_t seed, std::initializer_list<uint64_t> key) {
  uint64_t x = seed;
  uint64_t mixed = SplitMix(x);
  for (uint64_t part : key) {
    uint64_t y = mixed ^ part;
    // Chaining the previous mix makes the order of parts count: {1, 2} and {2, 1} lead to
    // different seeds.
    mixed = SplitMix(y) ^ Rotl(mixed, 17);
  }
  return Random(mixed);
}

void Random::RecordTo(std::vector<uint64_t>* tape) {
  record_ = tape;
  playback_ = nullptr;
}

void Random::PlayBack(const std::vector<uint64_t>* tape) {
  playback_ = tape;
  record_ = nullptr;
  tapePosition_ = tapeOverruns_ = 0;
}

void Random::StopTape() {
  record_ = nullptr;
  playback_ = nullptr;
}

uint64_t Random::NextU64() {
  // Draws from the tape count too, so a replay reaches the same draw count as the recorded run.
  ++draws_;
  if (playback_) {
    if (tapePosition_ < playback_->size()) return (*playback_)[tapePosition_++];
    ++tapeOverruns_;
    return Generate();
  }
  const uint64_t value = Generate();
  if (record_) record_->push_back(value);
  return value;
}

uint64_t Random::Generate() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int min, int max_exclusive) {
  // An empty range returns without taking a draw.
  if (max_exclusive <= min) return min;
  // The difference is formed in 64 bits because it can exceed int. Range(3, 7) has span 4, so 0 to
  // 3 becomes 3 to 6.
  return static_cast<int>(min + static_cast<int64_t>(Below(
      static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min))));
}

int Random::RangeInclusive(int min, int max) {
  if (max <= min) return min;
  return static_cast<int>(min + static_cast<int64_t>(Below(
      static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1)));
}

uint64_t Random::Below(uint64_t span) {
  // Rejection keeps the draw unbiased.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64(); while (r >= limit);
  return r % span;
}

// The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and never rounds up to
// 1.
float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  float v = min + (max - min) * Value();
  // Rounding can lift the sum to max, which is excluded, so min is returned instead.
  return v < max ? v : min;
}

bool Random::Chance(float probability) { return Value() < probability; }

uint64_t Random::StateHash() const {
  uint64_t h = draws_;
  for (uint64_t w : s_) h = Rotl(h, 23) ^ w;
  return h;
}

}  // namespace engine
