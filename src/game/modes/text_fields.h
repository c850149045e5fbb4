#pragma once
// Reading and writing the separated texts tournaments keep in the preference store. Stored
// texts can be damaged, so every read is tolerant: a missing field is absent and a field that
// is not a number reads as the fallback, never as an error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crease {

// Splits at every separator; an empty text gives one empty field.
std::vector<std::string> SplitFields(std::string_view text, char separator);
// Joins with the separator between fields.
std::string JoinFields(const std::vector<std::string>& fields, char separator);

// A whole decimal integer (optional sign, surrounding blanks allowed), or nothing.
std::optional<int> ParseIntField(std::string_view text);
// A decimal number as the game writes it ("+1.250", "-0.5", "16.6667"), or nothing.
std::optional<double> ParseNumberField(std::string_view text);
// Field i as an integer, or the fallback when it is missing or not a number.
int IntFieldOr(const std::vector<std::string>& fields, size_t i, int fallback);

// Shortest decimal text that reads back as the same float ("16.666666" style is avoided).
std::string FormatDecimal(double value);

}  // namespace crease
