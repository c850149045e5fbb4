/*
 * Writes and reads URL-encoded form bodies. Encoding escapes names and values separately, so a
 * literal "&" or "=" in the data can't be taken for a separator. Decoding therefore splits the raw
 * text first and unescapes each piece afterwards; the first bad field discards all fields read so
 * far and returns only an error.
 */
#include "engine/net/url_form.h"

#include <algorithm>

namespace engine {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one name or value; false on a bad escape or when it grows past `limit`.
bool Unescape(std::string_view in, size_t limit, std::string& out) {
  // Text without escapes is copied whole; its raw size equals its decoded size, so the limit means
  // the same on both paths.
  if (in.find_first_of("%+") == std::string_view::npos) {
    if (in.size() > limit) return false;
    out.assign(in);
    return true;
  }
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the input: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
      // "A".
      if (i + 2 >= in.size()) return false;
      int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
    if (out.size() > limit) return false;
  }
  return true;
}

}  // namespace

std::string UrlEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type keeps bytes above 127 from becoming negative table indexes: 0xE9 is written
  // as "%E9". A space becomes "%20" and a plus "%2B", so the decoder's reading of "+" as a space
  // does not alter encoded data.
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string EncodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    out += UrlEncode(name);
    out.push_back('=');
    out += UrlEncode(value);
  }
  return out;
}

// The pointer refers into fields and is invalid once that vector is changed or destroyed.
const std::string* ParsedForm::Find(const std::string& name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return &v;
  return nullptr;
}

ParsedForm DecodeForm(const std::string& body, const FormLimits& limits) {
  ParsedForm form;
  std::string_view rest(body);
  std::string name, value;
  while (!rest.empty()) {
    size_t amp = rest.find('&');
    std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    // Stray separators are skipped, so "a=1&&b=" gives a as "1" and b as an empty value.
    if (pair.empty()) continue;
    // Only the first "=" splits, so "a=b=c" has the value "b=c".
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return {{}, "a field without a value"};
    if (!Unescape(pair.substr(0, eq), limits.max_name, name)) return {{}, "a bad or too long field name"};
    if (name.empty()) return {{}, "an empty field name"};
    if (!Unescape(pair.substr(eq + 1), limits.max_value, value))
      return {{}, "field \"" + name + "\" is badly escaped or too long"};
    // Compared after decoding, so "a=1&%61=2" counts as a repeat of a.
    if (form.Find(name)) return {{}, "field \"" + name + "\" given twice"};
    if (form.fields.size() == limits.max_fields) return {{}, "too many fields"};
    form.fields.emplace_back(name, value);
  }
  return form;
}

}  // namespace engine
