#pragma once
// URL-encoded forms ("a=1&b=two"): what the game posts to its server and what the server
// reads. One implementation for both sides, so that what one writes the other reads back.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~").
std::string UrlEncode(const std::string& text);
std::string EncodeForm(const FormFields& fields);

struct FormLimits {
  size_t max_fields = 64;
  size_t max_name = 64;
  size_t max_value = 4096;
};

struct ParsedForm {
  FormFields fields;
  std::string error;  // empty when the form was read
  bool ok() const { return error.empty(); }
  // The value of a field, or nothing.
  const std::string* Find(const std::string& name) const;
};

// Reads a form body. Refused (with the reason in `error`): a bad percent escape, a field
// without "=", an empty name, a name or value over its limit, too many fields, or a name
// given twice (a second value could otherwise slip past a check made on the first).
ParsedForm DecodeForm(const std::string& body, const FormLimits& limits = {});

}  // namespace engine
