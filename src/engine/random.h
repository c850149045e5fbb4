#pragma once
// The one source of randomness. Every draw of the game goes through a Random, and a Random is
// made from a seed plus a key (for instance innings and ball), so the same position in a
// match draws the same numbers whether the match was played straight through or resumed.
// The generator (xoshiro256**) and the mapping to ranges are our own, so results are the
// same on every compiler and library.
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0);
  // A stream for a position: the same seed and key give the same stream, any change of a key
  // part gives an unrelated one.
  static Random Stream(uint64_t seed, std::initializer_list<uint64_t> key);

  uint64_t NextU64();
  // Integer in [min, max): the engine's usual range (max excluded). Returns min if max <= min.
  int Range(int min, int max_exclusive);
  // Integer in [min, max], both ends included (a range written "a-b").
  int RangeInclusive(int min, int max);
  // Float in [min, max); min when max <= min.
  float Range(float min, float max);
  // Float in [0, 1).
  float Value();
  // True with the given probability (0..1).
  bool Chance(float probability);

  // The tape. While recording, every value handed out is also appended to the tape; while
  // playing back, the values come from the tape in the order they were recorded and the
  // generator is left alone, so a stretch of play run again gets exactly the draws it had. A
  // playback that asks for more values than were recorded goes on with the generator and
  // counts the overrun (the second run has left the first one's path). A copy of a Random
  // keeps its tape; the tape must outlive the use.
  void RecordTo(std::vector<uint64_t>* tape);
  void PlayBack(const std::vector<uint64_t>* tape);
  void StopTape();
  bool Recording() const { return record_ != nullptr; }
  bool PlayingBack() const { return playback_ != nullptr; }
  // Values taken from the tape so far in this playback, and those asked for past its end.
  size_t TapePosition() const { return tapePosition_; }
  size_t TapeOverruns() const { return tapeOverruns_; }

  // Number of draws taken so far; part of a state hash.
  uint64_t Draws() const { return draws_; }
  uint64_t StateHash() const;

 private:
  uint64_t Below(uint64_t span);  // uniform in [0, span), span > 0
  uint64_t Generate();
  uint64_t s_[4];
  uint64_t draws_ = 0;
  std::vector<uint64_t>* record_ = nullptr;
  const std::vector<uint64_t>* playback_ = nullptr;
  size_t tapePosition_ = 0, tapeOverruns_ = 0;
};

}  // namespace engine
