// Sprite renderers take part in the opacity tweens of the object they sit in.
#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, WholeObjectAlphaTweenFadesItsSprites) {
  LoadSceneText(R"([{"name": "Root", "children": [
      {"name": "Sprite", "components": [{"type": "SpriteRenderer", "fields": {"color": [1, 0, 0, 1]}}]}]}])");
  Tween::alpha(Obj("Root"), 0.25f, 0);
  Color c = Obj("Root/Sprite").GetComponent<SpriteRenderer>()->color;
  EXPECT_EQ(c, (Color{1, 0, 0, 0.25f}));
}

}  // namespace
