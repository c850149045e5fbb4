/*
 * Checks form fields before their values are used. Each getter fetches its field through Require,
 * tests it and returns nullopt on failure, leaving a message in error_. The record checks at the
 * end split a text by its separators and test every part, and are of the kind that Text takes as
 * its predicate.
 */
#include "request_fields.h"

#include <charconv>
#include <vector>

namespace crease_server {
namespace {

// The whole text must be a number: "12x", "+5" and " 5" fail, "-5" passes. 19 characters hold the
// largest int64_t, 9223372036854775807.
std::optional<int64_t> ParseInt(const std::string& text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so "a||b" gives three and an empty text gives one. Callers rely on this
// when they count parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool NumbersInRange(const std::vector<std::string>& parts, int64_t min, int64_t max) {
  for (const auto& p : parts) {
    auto v = ParseInt(p);
    if (!v || *v < min || *v > max) return false;
  }
  return true;
}

}  // namespace

const std::string* Fields::Require(const std::string& name) {
  const std::string* value = form_.Find(name);
  if (!value) Refuse(name, "is missing");
  return value;
}

void Fields::Refuse(const std::string& name, const std::string& why) {
  // The first refusal stays, so the message names the field that failed first.
  if (error_.empty()) error_ = "field \"" + name + "\" " + why;
}

std::optional<int64_t> Fields::Int(const std::string& name, int64_t min, int64_t max) {
  const std::string* text = Require(name);
  if (!text) return std::nullopt;
  auto value = ParseInt(*text);
  // The comma operator records the refusal and then yields nullopt.
  if (!value) return Refuse(name, "is not a whole number"), std::nullopt;
  if (*value < min || *value > max)
    return Refuse(name, "is outside " + std::to_string(min) + " to " + std::to_string(max)),
           std::nullopt;
  return value;
}

std::optional<std::string> Fields::Id(const std::string& name, size_t max) {
  const std::string* text = Require(name);
  if (!text) return std::nullopt;
  if (text->empty() || text->size() > max) return Refuse(name, "has a bad length"), std::nullopt;
  for (unsigned char c : *text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '.' || c == '_' || c == ':';
    if (!ok) return Refuse(name, "has a character it may not hold"), std::nullopt;
  }
  return *text;
}

std::optional<std::string> Fields::Name(const std::string& name, size_t max) {
  const std::string* text = Require(name);
  if (!text) return std::nullopt;
  // The length is counted in bytes, not in characters.
  if (text->empty() || text->size() > max) return Refuse(name, "has a bad length"), std::nullopt;
  // Well-formed UTF-8 without control characters.
  for (size_t i = 0; i < text->size();) {
    unsigned char c = (*text)[i];
    // The lead byte tells how many bytes follow: 0xE2 shifted right by 4 is 14, so two. A stray
    // continuation byte such as 0x80 gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Refuses a character cut off by the end of the text, so the loop below stays within it.
    if (extra < 0 || i + extra >= text->size()) return Refuse(name, "is not UTF-8"), std::nullopt;
    if (c < 0x20 || c == 0x7f) return Refuse(name, "holds a control character"), std::nullopt;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>((*text)[i + k]) >> 6) != 2)
        return Refuse(name, "is not UTF-8"), std::nullopt;
    i += extra + 1;
  }
  return *text;
}

std::optional<std::string> Fields::Token(const std::string& name) {
  const std::string* text = Require(name);
  if (!text) return std::nullopt;
  // 64 lowercase hex digits; capitals are refused.
  if (text->size() != 64) return Refuse(name, "is not an account token"), std::nullopt;
  for (char c : *text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return Refuse(name, "is not an account token"), std::nullopt;
  return *text;
}

std::optional<std::string> Fields::Text(const std::string& name, bool (*valid)(const std::string&)) {
  const std::string* text = Require(name);
  if (!text) return std::nullopt;
  if (!valid(*text)) return Refuse(name, "is not well formed"), std::nullopt;
  return *text;
}

// Three groups numbered 1 to 3 in order, each with a grade, a number up to 100000 and a 0 or 1
// flag, such as "1|0|500|0*2|0|0|1*3|0|0|0".
bool ValidUpgradeData(const std::string& text) {
  if (text.size() > 128) return false;
  auto groups = Split(text, '*');
  if (groups.size() != 3) return false;
  for (size_t g = 0; g < 3; ++g) {
    auto f = Split(groups[g], '|');
    if (f.size() != 4) return false;
    if (f[0] != std::to_string(g + 1)) return false;
    if (!NumbersInRange({f[1]}, 0, SyncLimits::kGrade)) return false;
    if (!NumbersInRange({f[2]}, 0, 100'000)) return false;
    if (f[3] != "0" && f[3] != "1") return false;
  }
  return true;
}

// Fifteen entries of three numbers, such as "0-0-0". The dash is the separator, so a minus sign
// makes an extra empty part and the entry fails.
bool ValidAchievementRecord(const std::string& text) {
  if (text.size() > 600) return false;
  auto entries = Split(text, '|');
  if (entries.size() != 15) return false;
  for (const auto& e : entries) {
    auto f = Split(e, '-');
    if (f.size() != 3 || !NumbersInRange(f, 0, SyncLimits::kRecordNumber)) return false;
  }
  return true;
}

// Exactly five numbers, such as "0|0|0|0|0"; an empty part fails as a number.
bool ValidKitRecord(const std::string& text) {
  if (text.size() > 100) return false;
  auto entries = Split(text, '|');
  return entries.size() == 5 && NumbersInRange(entries, 0, SyncLimits::kRecordNumber);
}

}  // namespace crease_server
