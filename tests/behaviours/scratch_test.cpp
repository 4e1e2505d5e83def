// Scratching an image: white circles painted on a texture of its size, shown by the image.
#include "behaviours/Scratch.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// A 400 x 300 image at the screen's centre: its lower left corner is at the screen's (440, 210).
const char* kScene = R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Pad", "transform": {"size": [400.7, 300.2]}, "components": [{"type": "Image"}, {"type": "Scratch"}]}]}])";

class ScratchTest : public EngineTest {
 protected:
  void SetUp() override {
    engine().trace().SetLogEnabled(true);
    LoadSceneText(kScene);
    Step();
  }
  Scratch& scratch() { return *Obj("Canvas/Pad").GetComponent<Scratch>(); }
  bool Shown(int x, int y) {
    return scratch().m_TmpTexture->ShownPixel(x, y) == eng::Color32{255, 255, 255, 255};
  }
  eng::InputSystem& input() { return engine().system<eng::InputSystem>(); }
};

TEST_F(ScratchTest, StartsClearOnATextureOfTheImagesSize) {
  auto& tex = *scratch().m_TmpTexture;
  EXPECT_EQ(tex.width(), 400);
  EXPECT_EQ(tex.height(), 300);
  EXPECT_EQ(tex.filterMode, eng::FilterMode::Point);
  EXPECT_EQ(tex.ShownPixel(10, 10), (eng::Color32{255, 255, 255, 0}));
  auto img = Obj("Canvas/Pad").GetComponent<eng::Image>();
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->texture.get(), &tex);
  EXPECT_EQ(img->sprite->pivot, eng::Vec2(0, 0));
  EXPECT_EQ(img->ShowState(), "texture 400x300, none shown");
}

TEST_F(ScratchTest, ATouchAtTheLowerLeftCornerPaintsAQuarterCircle) {
  input().Tap({440, 210});
  Step(2);
  struct Pixel {
    int x, y;
    bool painted;
  };
  // Inside when x^2 + y^2 <= 900.
  const Pixel pixels[] = {{0, 0, true},    {30, 0, true},  {0, 30, true},  {21, 21, true},
                          {22, 21, false}, {31, 0, false}, {0, 31, false}, {30, 1, false}};
  for (const Pixel& p : pixels) EXPECT_EQ(Shown(p.x, p.y), p.painted) << p.x << ", " << p.y;
  EXPECT_EQ(Obj("Canvas/Pad").GetComponent<eng::Image>()->ShowState().substr(0, 30),
            "texture 400x300, 736 pixels sh");
}

TEST_F(ScratchTest, DragsPaintAsTheyGoAndAnotherButtonClears) {
  size_t mark = Mark();
  input().PressAt({640, 360});
  input().MoveTo({700, 360});  // past the drag threshold
  input().MoveTo({780, 360});
  input().Release();
  Step(5);
  EXPECT_EQ(EventsOf({"log"}, mark), (std::vector<std::string>{"log Drag"}));
  EXPECT_TRUE(Shown(260, 150));  // the drag's start
  EXPECT_TRUE(Shown(340, 150));  // its end, painted by the drag and by the click
  EXPECT_FALSE(Shown(200, 150));
  eng::PointerEventData other;
  other.button = 1;
  scratch().OnPointerClick(other);
  EXPECT_EQ(Obj("Canvas/Pad").GetComponent<eng::Image>()->ShowState(), "texture 400x300, none shown");
}

TEST_F(ScratchTest, APointOutsideTheTexturePaintsNothing) {
  const int applied = scratch().m_TmpTexture->applyCount();
  // Points are truncated toward zero, so less than a pixel beyond the lower left still paints.
  for (eng::Vec2 p : {eng::Vec2{438, 210}, eng::Vec2{440, 208}, eng::Vec2{841, 360}, eng::Vec2{640, 511}})
    scratch().Paint(p, Scratch::kRadius);
  EXPECT_EQ(scratch().m_TmpTexture->applyCount(), applied);
}

TEST_F(EngineTest, AScratchWithoutAnImageSaysSoAndDoesNothing) {
  engine().trace().SetLogEnabled(true);
  LoadSceneText(R"([{"name": "Bare", "components": [{"type": "Scratch"}]}])");
  Step();
  Scratch& s = *Obj("Bare").GetComponent<Scratch>();
  EXPECT_TRUE(HasEvent("^log Image not found!!$"));
  EXPECT_FALSE(s.m_TmpTexture);
  s.Paint({640, 360}, 30);
  s.Clear();
  eng::PointerEventData data;
  s.OnBeginDrag(data);
  EXPECT_FALSE(HasEvent("^error"));
}

}  // namespace
