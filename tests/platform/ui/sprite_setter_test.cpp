// Frame animation reaches the two renderer kinds: a UI image and a world sprite take the sprite
// of the frame shown, keeping the size of the sprite they had.
#include <gtest/gtest.h>

#include "platform/anim/frame_animation_player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, FramesReachImagesAndSpriteRenderers) {
  engine().LoadSceneFromPrefab("Test", PrefabText(R"({
      "sprites": [{"name": "setter_1", "width": 40, "height": 30}, "setter_2"],
      "animations": [{"name": "a", "frameRate": 10, "frames": ["setter_1", "setter_2", "setter_3"]}],
      "objects": [
        {"name": "Ui", "components": [{"type": "Image", "fields": {"sprite": "setter_1"}},
          {"type": "FrameAnimationPlayer", "fields": {"animation": "a", "playAutomatically": true}}]},
        {"name": "World", "components": [{"type": "SpriteRenderer"},
          {"type": "FrameAnimationPlayer", "fields": {"animation": "a", "playAutomatically": true}}]}]})"));
  auto& image = *Obj("Ui").GetComponent<Image>();
  auto& renderer = *Obj("World").GetComponent<SpriteRenderer>();
  ASSERT_TRUE(image.sprite && renderer.sprite);
  EXPECT_EQ(image.sprite->name, "setter_1");
  EXPECT_EQ(renderer.sprite->name, "setter_1");
  RunFor(0.25);  // frame 3: a sprite that no document lists
  EXPECT_EQ(image.sprite->name, "setter_3");
  EXPECT_EQ(renderer.sprite->name, "setter_3");
  EXPECT_EQ(image.sprite->width, 40);
}

}  // namespace
