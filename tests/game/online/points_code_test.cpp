/*
 * Round-trips point values through EncryptPointsSystem and DecryptPointsSystem under each key from
 * kMinPointsKey to kMaxPointsKey, and checks that text changed after encoding, or read with
 * another key, is refused.
 */
#include "game/online/points_code.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace crease {
namespace {

TEST(PointsCode, EveryKeyRoundTripsValuesAcrossTheRange) {
  for (int key = kMinPointsKey; key <= kMaxPointsKey; ++key) {
    // INT_MIN is in the list because its negation does not fit in an int, so an encoder that
    // handled the sign by negating would fail here.
    for (int value : {0, 1, 9, 10, 500, 12345, 99999, -1, -250, INT_MAX, INT_MIN}) {
      std::string code = EncryptPointsSystem(value, key);
      ASSERT_FALSE(code.empty());
      EXPECT_EQ(DecryptPointsSystem(code, key), value) << "key " << key << " value " << value;
    }
  }
}

TEST(PointsCode, TheSameValueReadsDifferentlyUnderEachKey) {
  std::set<std::string> codes;
  for (int key = kMinPointsKey; key <= kMaxPointsKey; ++key) codes.insert(EncryptPointsSystem(1300, key));
  // The set drops repeats, so two keys that gave the same text for 1300 would leave 8 entries.
  EXPECT_EQ(codes.size(), 9u);
}

TEST(PointsCode, RefusesWhatTheEncoderDidNotWrite) {
  std::string code = EncryptPointsSystem(500, 4);
  std::string changed = code;
  // Picks whichever of the two letters is not already there, so the text really changes.
  changed[0] = changed[0] == 'K' ? 'Q' : 'K';
  std::string cut = code.substr(0, code.size() - 1);
  struct Case {
    std::string code;
    int key;
  } cases[] = {
      {code, 5},                 // wrong key
      {changed, 4},              // a letter changed
      {cut, 4},                  // cut short
      {code + "a", 4},           // grown
      {"", 4},                   // nothing
      {"500", 4},                // the plain number
      {code, 0},                 // key out of range
      {code, 10},
      {EncryptPointsSystem(500, 0), 0},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecryptPointsSystem(c.code, c.key)) << c.code << " key " << c.key;
  EXPECT_TRUE(EncryptPointsSystem(1, 0).empty());
  EXPECT_TRUE(EncryptPointsSystem(1, 10).empty());
}

}  // namespace
}  // namespace crease
