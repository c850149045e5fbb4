/*
 * Keeps colours and textures in two separate lists searched from the front, so one property name
 * may have both. Setters replace an existing entry in place, which keeps names unique within each
 * list.
 */
#include "engine/scene/material.h"

namespace engine {

void Material::SetColor(std::string_view property, Rgba color) {
  for (auto& [name, value] : colors_)
    if (name == property) {
      value = color;
      return;
    }
  colors_.emplace_back(std::string(property), color);
}

std::optional<Rgba> Material::GetColor(std::string_view property) const {
  for (const auto& [name, value] : colors_)
    if (name == property) return value;
  return std::nullopt;
}

void Material::SetTexture(std::string_view property, std::string texture) {
  for (auto& [name, value] : textures_)
    if (name == property) {
      value = std::move(texture);
      return;
    }
  textures_.emplace_back(std::string(property), std::move(texture));
}

// The pointer refers into the list; a later SetTexture may overwrite the text or, by adding a
// property, invalidate the pointer.
const std::string* Material::GetTexture(std::string_view property) const {
  for (const auto& [name, value] : textures_)
    if (name == property) return &value;
  return nullptr;
}

}  // namespace engine
