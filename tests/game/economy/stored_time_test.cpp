// Stored countdown times: the text a date value is kept as, and how a timer shows what is left.
#include <gtest/gtest.h>

#include "game/economy/stored_time.h"

using namespace crease;

// The text is a signed 64-bit number in decimal. Its top two bits hold the mark and the low 62
// bits the ticks, so the local mark, binary 10, makes the number negative.
TEST(StoredTime, AnInstantSurvivesItsTextAndIsMarkedLocal) {
  // 2024-03-01 12:00:00.123 UTC.
  DateValue when = DateValue::FromUnixMillis(1709294400123);
  std::string text = EncodeStoredTime(when);
  EXPECT_EQ(text.front(), '-');  // the local mark sets the sign bit
  StoredTime back = DecodeStoredTime(text);
  ASSERT_EQ(back.kind, StoredTime::Kind::Time);
  EXPECT_EQ(back.value, when);
  EXPECT_EQ(back.value.UnixMillis(), 1709294400123);
  // The low 62 bits are the ticks since 0001-01-01.
  int64_t bits = std::stoll(text);
  // The cast to unsigned comes first, so that the shift brings in zeros and not copies of the sign
  // bit.
  EXPECT_EQ(static_cast<uint64_t>(bits) >> 62, 2u);
  EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(bits) & ((uint64_t{1} << 62) - 1)),
            when.ticks);
}

TEST(StoredTime, UnmarkedValuesAreReadAsTheyWereWritten) {
  DateValue when = DateValue::FromUnixMillis(0);
  // A tick is 100 nanoseconds, so this is the 62135596800 seconds from year 1 to 1970 times ten
  // million.
  EXPECT_EQ(when.ticks, 621355968000000000);
  // Mark 00 (no kind) and 01 (UTC).
  EXPECT_EQ(DecodeStoredTime(std::to_string(when.ticks)).value, when);
  // Sets bit 62, the UTC mark. Decoding has to take it off again to arrive at the same ticks.
  int64_t utc = static_cast<int64_t>(static_cast<uint64_t>(when.ticks) | (uint64_t{1} << 62));
  EXPECT_EQ(DecodeStoredTime(std::to_string(utc)).value, when);
}

TEST(StoredTime, NothingStoredAndBadTextsAreTold) {
  // "0" counts as nothing stored, just like an absent value, while an empty text is malformed. A
  // leading space or a trailing letter spoils an otherwise good number.
  struct Case {
    std::optional<std::string> text;
    StoredTime::Kind kind;
  } cases[] = {
      {std::nullopt, StoredTime::Kind::None},
      {"0", StoredTime::Kind::None},
      {"", StoredTime::Kind::Malformed},
      {"soon", StoredTime::Kind::Malformed},
      {"-8585000000000000000x", StoredTime::Kind::Malformed},
      {" 638000000000000000", StoredTime::Kind::Malformed},
      {"99999999999999999999999", StoredTime::Kind::Malformed},  // beyond 64 bits
      {"4611686018427387903", StoredTime::Kind::Malformed},      // past the year 9999
      {"638000000000000000", StoredTime::Kind::Time},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> view;
    if (c.text) view = *c.text;
    EXPECT_EQ(DecodeStoredTime(view).kind, c.kind) << (c.text ? *c.text : "(absent)");
  }
}

TEST(StoredTime, RemainingTimeShowsClockDigitsUnderTwoDaysThenDays) {
  // Fractions are cut off, never rounded up: 59.9 seconds show as 59, and 100 hours, a little over
  // four days, as "04 Days". Negative times show as zero.
  struct Case {
    double seconds;
    const char* shown;
  } cases[] = {{0, "00:00:00"},          {-5, "00:00:00"},      {59.9, "00:00:59"},
               {3661, "01:01:01"},       {30 * 3600, "30:00:00"}, {47 * 3600 + 3599, "47:59:59"},
               {48 * 3600, "02 Days"},   {50 * 3600, "02 Days"}, {100 * 3600, "04 Days"}};
  for (const Case& c : cases) EXPECT_EQ(FormatRemaining(c.seconds), c.shown) << c.seconds;
}
