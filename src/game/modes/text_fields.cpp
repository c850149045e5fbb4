/*
 * Converts between separated texts and their fields, and between fields and numbers. The parsers
 * trim blanks, drop a leading plus and demand that the whole field is a number, giving nothing
 * otherwise; IntFieldOr turns that, or a missing field, into the caller's fallback.
 */
#include "game/modes/text_fields.h"

#include <charconv>
#include <cmath>

namespace crease {

namespace {
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
}  // namespace

std::vector<std::string> SplitFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest after the last separator is a field even when empty, so "a||" gives "a" and two
      // empty fields.
      fields.emplace_back(text.substr(start));
      return fields;
    }
    fields.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string JoinFields(const std::vector<std::string>& fields, char separator) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Splitting the result gives the fields back, provided none contains the separator. An empty
    // vector comes back as one empty field.
    if (i) out += separator;
    out += fields[i];
  }
  return out;
}

std::optional<int> ParseIntField(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus, which stored net run rates carry.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12a", where from_chars would stop after 12; a value too big for int
  // fails through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumberField(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" as numbers, and either would spoil the totals it was added
  // to.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

int IntFieldOr(const std::vector<std::string>& fields, size_t i, int fallback) {
  if (i >= fields.size()) return fallback;
  return ParseIntField(fields[i]).value_or(fallback);
}

std::string FormatDecimal(double value) {
  char buffer[64];
  // Going through float keeps the text short and drops digits a float cannot hold; 20.0 becomes
  // "20".
  const float narrow = static_cast<float>(value);
  // Overs are written as floats; a value a float cannot hold keeps its full form, so that
  // it reads back as itself instead of as "inf".
  auto [end, ec] = std::isfinite(narrow)
                       ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
                       : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace crease
