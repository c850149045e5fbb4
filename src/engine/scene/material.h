#pragma once
// The look a renderer gives an object: colours and textures by property name ("_Color",
// "_PatternColor", "_MainTex"). Headless nothing is drawn, but the game's choices are kept
// here so tests and a window read the same values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A colour with 0-255 channels.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Material {
 public:
  void SetColor(std::string_view property, Rgba color);
  // Empty when the property was never set.
  std::optional<Rgba> GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, std::string texture);
  // Null when the property was never set.
  const std::string* GetTexture(std::string_view property) const;

 private:
  std::vector<std::pair<std::string, Rgba>> colors_;
  std::vector<std::pair<std::string, std::string>> textures_;
};

}  // namespace engine
