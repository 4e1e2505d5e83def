// Paintable textures: what is shown is what was applied; sprites made from them show in images.
#include "platform/render/texture2d.h"

#include <gtest/gtest.h>

#include "platform/ui/graphic.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

TEST(Texture2DTest, WritesShowOnlyOnceApplied) {
  Texture2D t(4, 3);
  EXPECT_EQ(t.Describe(), "texture 4x3, none shown");
  t.SetPixel(1, 2, Color::white());
  t.SetPixel(3, 0, {1, 0, 0, 0.5f});
  EXPECT_EQ(t.GetPixel32(1, 2), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(t.ShownPixel(1, 2), Color32{});
  t.Apply();
  EXPECT_EQ(t.ShownPixel(3, 0), (Color32{255, 0, 0, 128}));
  EXPECT_EQ(t.applyCount(), 1);
  EXPECT_EQ(t.Describe(), "texture 4x3, 2 pixels shown (x 1 to 3, y 0 to 2)");
}

TEST(Texture2DTest, OutsideTheTextureNothingIsWrittenOrRead) {
  Texture2D t(2, 2);
  // One step past each of the four edges: a write there is ignored and a read gives the default
  // colour, with no exception.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    t.SetPixel(x, y, Color::white());
    EXPECT_EQ(t.GetPixel32(x, y), Color32{});
  }
  t.Apply();
  EXPECT_EQ(t.Describe(), "texture 2x2, none shown");
  // A whole-texture write needs exactly one colour per pixel, here 4, so 3 are refused.
  EXPECT_THROW(t.SetPixels32(std::vector<Color32>(3)), BadInput);
}

TEST(Texture2DTest, SidesOutsideTheLimitsAreRefused) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-2, 5}, {Texture2D::kMaxSize + 1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EXPECT_THROW(Texture2D(w, h), BadInput);
  }
  // The limit is inclusive: kMaxSize itself is accepted, one more is not.
  EXPECT_NO_THROW(Texture2D(Texture2D::kMaxSize, 1));
}

TEST_F(EngineTest, AnImageShowsTheTextureOfItsSprite) {
  LoadSceneText(Json::array({ImageNode("Picture")}).dump());
  Image& img = *Obj("Picture").GetComponent<Image>();
  EXPECT_EQ(img.ShowState(), "");  // a content sprite, or none, shows no pixels of its own
  auto tex = std::make_shared<Texture2D>(8, 8);
  // The sprite refers to the texture and takes no copy of its pixels, so painting done after
  // Create still shows in the image.
  img.sprite = Sprite::Create(tex, {0, 0, 8, 8}, {0, 0});
  tex->SetPixel(7, 7, Color::white());
  tex->Apply();
  EXPECT_EQ(img.ShowState(), "texture 8x8, 1 pixels shown (x 7 to 7, y 7 to 7)");
}

}  // namespace
