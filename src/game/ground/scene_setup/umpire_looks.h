#pragma once
// The two umpires' looks: two outfits, one on each umpire, drawn when an innings starts and
// exchanged at every over.
#include <array>
#include <string>
#include <utility>

#include "engine/scene/scene_object.h"

namespace crease {

struct UmpireLooks {
  // The texture names of the two looks.
  static const std::array<std::string, 2> umpireTexture;
  // The material property the look sets.
  static constexpr const char* kTextureProperty = "_MainTex";

  // From a uniform draw in [0, 10]: 5 or more puts look 1 on the main umpire.
  void Draw(float draw) {
    mainUmpireIndex = draw >= 5 ? 1 : 0;
    sideUmpireIndex = 1 - mainUmpireIndex;
  }
  void Swap() { std::swap(mainUmpireIndex, sideUmpireIndex); }
  void Apply(engine::SceneObject& mainUmpire, engine::SceneObject& sideUmpire) const {
    mainUmpire.material().SetTexture(kTextureProperty, umpireTexture[mainUmpireIndex]);
    sideUmpire.material().SetTexture(kTextureProperty, umpireTexture[sideUmpireIndex]);
  }

  int mainUmpireIndex = 0;
  int sideUmpireIndex = 1;
};

inline const std::array<std::string, 2> UmpireLooks::umpireTexture = {"UmpireCoatDark", "UmpireCoatLight"};

}  // namespace crease
