#include "game/online/points_code.h"

#include <charconv>
#include <string_view>

namespace crease {
namespace {

// The decimal characters and the letters that stand for them, shifted by key and position.
constexpr std::string_view kPlain = "0123456789-";
constexpr std::string_view kLetters = "KQXMBRZTWHF";

int Shift(int key, size_t position) { return key * static_cast<int>(position + 1) + 3 * key; }

char CheckLetter(std::string_view plain, int key) {
  int sum = key * 7;
  for (size_t i = 0; i < plain.size(); ++i)
    sum += (static_cast<int>(kPlain.find(plain[i])) + 1) * static_cast<int>(i + 1);
  return static_cast<char>('a' + sum % 26);
}

bool KeyInRange(int key) { return key >= kMinPointsKey && key <= kMaxPointsKey; }

}  // namespace

std::string EncryptPointsSystem(int value, int key) {
  if (!KeyInRange(key)) return {};
  std::string plain = std::to_string(value);
  std::string code;
  code.reserve(plain.size() + 1);
  for (size_t i = 0; i < plain.size(); ++i) {
    int index = static_cast<int>(kPlain.find(plain[i]));
    code.push_back(kLetters[(index + Shift(key, i)) % kLetters.size()]);
  }
  code.push_back(CheckLetter(plain, key));
  return code;
}

std::optional<int> DecryptPointsSystem(const std::string& code, int key) {
  // The longest code is that of -2147483648: eleven characters and the check letter.
  if (!KeyInRange(key) || code.size() < 2 || code.size() > 12) return std::nullopt;
  std::string plain;
  int n = static_cast<int>(kLetters.size());
  for (size_t i = 0; i + 1 < code.size(); ++i) {
    size_t letter = kLetters.find(code[i]);
    if (letter == std::string_view::npos) return std::nullopt;
    int index = ((static_cast<int>(letter) - Shift(key, i)) % n + n) % n;
    plain.push_back(kPlain[index]);
  }
  if (code.back() != CheckLetter(plain, key)) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  // Only the encoder's own spelling of a number is a code ("-0" or "007" are not).
  if (std::to_string(value) != plain) return std::nullopt;
  return value;
}

}  // namespace crease
