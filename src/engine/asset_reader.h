#pragma once
// Checked reading of JSON data files in assets/ (scenes, clip tables). Every error names the
// file and the JSON path of the bad value, e.g.
//   assets/scenes/ground.json: /objects/3/position: expected 3 numbers
// Objects keep the order of the file, and unknown keys are errors, so a misspelt key never
// leaves a value silently at its default.
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/vec3.h"

namespace engine {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetReader {
 public:
  using Json = nlohmann::ordered_json;

  explicit AssetReader(std::string source) : source_(std::move(source)) {}
  const std::string& source() const { return source_; }

  // The whole file as JSON; a missing file or bad syntax is an AssetError.
  static Json ParseFile(const std::string& path);
  Json ParseText(const std::string& text) const;

  [[noreturn]] void Fail(const std::string& at, const std::string& what) const;

  // `value` must be an object whose keys are all in `allowed`.
  void ExpectObject(const Json& value, const std::string& at,
                    std::initializer_list<const char*> allowed) const;
  // The array under `key` (empty when absent).
  const Json& Array(const Json& object, const char* key, const std::string& at) const;

  std::string String(const Json& object, const char* key, const std::string& at,
                     std::optional<std::string> fallback = std::nullopt) const;
  float Number(const Json& object, const char* key, const std::string& at,
               std::optional<float> fallback = std::nullopt) const;
  int Integer(const Json& object, const char* key, const std::string& at, int min, int max,
              std::optional<int> fallback = std::nullopt) const;
  bool Bool(const Json& object, const char* key, const std::string& at,
            std::optional<bool> fallback = std::nullopt) const;
  Vec3 Vector(const Json& object, const char* key, const std::string& at,
              std::optional<Vec3> fallback = std::nullopt) const;
  // A JSON array of 3 numbers at `at`.
  Vec3 VectorValue(const Json& value, const std::string& at) const;

 private:
  // The member or null when absent; absent without a fallback is an error.
  const Json* Member(const Json& object, const char* key, const std::string& at,
                     bool required) const;
  std::string source_;
};

}  // namespace engine
