/*
 * Wraps the JSON library so that syntax errors, missing keys and wrong types all end as an
 * AssetError built from the source name, a JSON path and a reason. The typed getters look their
 * key up through Member and use the fallback only when the key is absent; a present value of the
 * wrong type fails even if a fallback was given. Code after a failed check relies on Fail never
 * returning.
 */
#include "engine/asset_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

AssetReader::Json AssetReader::ParseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  // A temporary reader carries the path, so syntax errors name the file as well.
  return AssetReader(path).ParseText(text.str());
}

AssetReader::Json AssetReader::ParseText(const std::string& text) const {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library's message carries the line and column of the fault.
    throw AssetError(source_ + ": invalid JSON: " + e.what());
  }
}

void AssetReader::Fail(const std::string& at, const std::string& what) const {
  // An empty path means the document root and is shown as a slash, as in "a.json: /: expected an
  // object".
  throw AssetError(source_ + ": " + (at.empty() ? "/" : at) + ": " + what);
}

void AssetReader::ExpectObject(const Json& value, const std::string& at,
                               std::initializer_list<const char*> allowed) const {
  if (!value.is_object()) Fail(at, "expected an object");
  for (const auto& [key, member] : value.items()) {
    bool known = false;
    // key is a std::string, so this compares text, not pointers.
    for (const char* name : allowed) known = known || key == name;
    if (!known) Fail(at + "/" + key, "unknown key");
  }
}

// A key whose value is JSON null counts as present, so it reaches the caller's type check and
// fails there instead of taking the fallback.
const AssetReader::Json* AssetReader::Member(const Json& object, const char* key,
                                             const std::string& at, bool required) const {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Fail(at + "/" + key, "missing");
    return nullptr;
  }
  return &*it;
}

const AssetReader::Json& AssetReader::Array(const Json& object, const char* key,
                                            const std::string& at) const {
  // Static because a reference to it is returned and must outlive the call.
  static const Json kEmpty = Json::array();
  const Json* v = Member(object, key, at, false);
  if (!v) return kEmpty;
  if (!v->is_array()) Fail(at + "/" + key, "expected an array");
  return *v;
}

std::string AssetReader::String(const Json& object, const char* key, const std::string& at,
                                std::optional<std::string> fallback) const {
  const Json* v = Member(object, key, at, !fallback);
  // Member returns null only when the key was not required, which means a fallback exists to
  // dereference.
  if (!v) return *fallback;
  if (!v->is_string()) Fail(at + "/" + key, "expected a text");
  return v->get<std::string>();
}

float AssetReader::Number(const Json& object, const char* key, const std::string& at,
                          std::optional<float> fallback) const {
  const Json* v = Member(object, key, at, !fallback);
  if (!v) return *fallback;
  if (!v->is_number()) Fail(at + "/" + key, "expected a number");
  const double d = v->get<double>();
  // Tested after narrowing: 1e39 is finite as a double but too large for a float.
  if (!std::isfinite(static_cast<float>(d))) Fail(at + "/" + key, "number out of range");
  return static_cast<float>(d);
}

int AssetReader::Integer(const Json& object, const char* key, const std::string& at, int min,
                         int max, std::optional<int> fallback) const {
  const Json* v = Member(object, key, at, !fallback);
  if (!v) return *fallback;
  // A number written as 3.0 is stored as floating point and is refused here.
  if (!v->is_number_integer()) Fail(at + "/" + key, "expected a whole number");
  const auto n = v->get<long long>();
  // The range is checked in long long before the cast, so 3000000000 is reported instead of being
  // cut to fit an int.
  if (n < min || n > max)
    Fail(at + "/" + key, "expected a whole number from " + std::to_string(min) + " to " +
                             std::to_string(max));
  return static_cast<int>(n);
}

bool AssetReader::Bool(const Json& object, const char* key, const std::string& at,
                       std::optional<bool> fallback) const {
  // Tests whether a fallback was given, not its value, so a fallback of false still makes the key
  // optional.
  const Json* v = Member(object, key, at, !fallback);
  if (!v) return *fallback;
  if (!v->is_boolean()) Fail(at + "/" + key, "expected true or false");
  return v->get<bool>();
}

Vec3 AssetReader::Vector(const Json& object, const char* key, const std::string& at,
                         std::optional<Vec3> fallback) const {
  const Json* v = Member(object, key, at, !fallback);
  if (!v) return *fallback;
  return VectorValue(*v, at + "/" + key);
}

Vec3 AssetReader::VectorValue(const Json& v, const std::string& at) const {
  // The size is checked before any element is read. Errors name the whole vector's path, not the
  // single element.
  if (!v.is_array() || v.size() != 3) Fail(at, "expected 3 numbers");
  float c[3];
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) Fail(at, "expected 3 numbers");
    c[i] = static_cast<float>(v[i].get<double>());
    if (!std::isfinite(c[i])) Fail(at, "number out of range");
  }
  return {c[0], c[1], c[2]};
}

}  // namespace engine
