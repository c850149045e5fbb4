#pragma once
// What the server accepts in a form field: sizes and values it checks before anything is
// read from or written to the database. A field that fails names itself in the refusal.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/url_form.h"

namespace crease_server {

// The bounds of the body the server reads at all; fields above their own limits are refused.
inline constexpr size_t kMaxBodyBytes = 16 * 1024;
inline constexpr size_t kMaxFieldBytes = 1024;

// Most of what one points sync could carry. A player earns a few thousand coins and XP in a
// match; a sync normally carries one match's worth, a long offline spell a few hundred.
struct SyncLimits {
  static constexpr int64_t kCoins = 1'000'000;
  static constexpr int64_t kXp = 1'000'000;
  static constexpr int64_t kTickets = 10'000;
  static constexpr int64_t kSpins = 10'000;
  static constexpr int64_t kGrade = 10;
  static constexpr int64_t kSixes = 10'000;
  static constexpr int64_t kWeeklyXp = 100'000'000;
  static constexpr int64_t kRecordNumber = 10'000'000;
};

class Fields {
 public:
  explicit Fields(const engine::ParsedForm& form) : form_(form) {}

  // A decimal integer in [min, max]; nothing (and the reason kept) otherwise.
  std::optional<int64_t> Int(const std::string& name, int64_t min, int64_t max);
  // An identifier: 1 to `max` characters of letters, digits and "-._:".
  std::optional<std::string> Id(const std::string& name, size_t max = 128);
  // A display name: 1 to `max` bytes of UTF-8 without control characters.
  std::optional<std::string> Name(const std::string& name, size_t max = 32);
  // The account secret: 64 hexadecimal digits.
  std::optional<std::string> Token(const std::string& name = "token");
  // A field that must match a pattern checked by `valid`.
  std::optional<std::string> Text(const std::string& name, bool (*valid)(const std::string&));
  bool Has(const std::string& name) const { return form_.Find(name) != nullptr; }

  // The first field that was refused, and why.
  const std::string& Error() const { return error_; }

 private:
  const std::string* Require(const std::string& name);
  void Refuse(const std::string& name, const std::string& why);
  const engine::ParsedForm& form_;
  std::string error_;
};

// "1|3|160|1*2|0|0|0*3|6|300|0": three groups of attribute, grade, points, running flag.
bool ValidUpgradeData(const std::string& text);
// 15 entries "level-count-claimedAt" joined by "|".
bool ValidAchievementRecord(const std::string& text);
// 5 counts joined by "|".
bool ValidKitRecord(const std::string& text);

}  // namespace crease_server
