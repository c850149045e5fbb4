// An object's material: colours and textures by property, replaced in place, absent until
// set, and copied with the object so a clone can be dressed on its own.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

TEST(SceneMaterial, PropertiesAreKeptByNameAndClonedWithTheObject) {
  Scene scene;
  SceneObject& figure = scene.Create("Fielder");
  EXPECT_FALSE(figure.material().GetColor("_Color").has_value());
  EXPECT_EQ(figure.material().GetTexture("_MainTex"), nullptr);
  figure.material().SetColor("_Color", {10, 20, 30, 255});
  figure.material().SetColor("_PatternColor", {1, 2, 3, 255});
  figure.material().SetColor("_Color", {40, 50, 60, 255});
  figure.material().SetTexture("_MainTex", "CoatA");
  EXPECT_EQ(figure.material().GetColor("_Color"), (Rgba{40, 50, 60, 255}));
  EXPECT_EQ(figure.material().GetColor("_PatternColor"), (Rgba{1, 2, 3, 255}));
  ASSERT_NE(figure.material().GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(*figure.material().GetTexture("_MainTex"), "CoatA");

  SceneObject& copy = scene.Clone(figure, nullptr);
  EXPECT_EQ(copy.material().GetColor("_Color"), (Rgba{40, 50, 60, 255}));
  copy.material().SetColor("_Color", {0, 0, 0, 255});
  copy.material().SetTexture("_MainTex", "CoatB");
  EXPECT_EQ(figure.material().GetColor("_Color"), (Rgba{40, 50, 60, 255}));
  EXPECT_EQ(*figure.material().GetTexture("_MainTex"), "CoatA");
}

}  // namespace
}  // namespace engine
