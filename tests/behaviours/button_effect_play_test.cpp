// The immediate-mode " Play" button reloads the scene it is in.
#include <gtest/gtest.h>

#include "behaviours/Button_EffectPlay.h"
#include "platform/input/input.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

class ButtonEffectPlayTest : public EngineTest {
 protected:
  // The order matters: the content root is set before Restart, and the build list is loaded before
  // a scene is looked up in it by name. The final step lets the button be drawn before a test
  // inspects it.
  void SetUp() override {
    settings_.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
    Restart();
    engine().LoadBuildList();
    engine().LoadScene(engine().BuildIndexOf("demo_Reload"));
    Step();
  }
  void Click(eng::Vec2 at) {
    engine().system<eng::InputSystem>().Tap(at);
    Step(3);
  }
};

TEST_F(ButtonEffectPlayTest, ItsButtonReloadsTheCurrentScene) {
  auto& gui = engine().system<eng::GuiSystem>();
  ASSERT_EQ(gui.drawn().size(), 1u);
  EXPECT_EQ(gui.drawn()[0].label, " Play");
  EXPECT_EQ(gui.drawn()[0].rect, (eng::Rect{20, 40, 80, 20}));
  size_t mark = Mark();
  // Taps count y from the bottom of a 720-high screen, the button's rectangle from the top. It
  // covers x 20 to 100 and y 40 to 60, so (60, 50 from the top) is its centre.
  Click({60, 720 - 50});
  EXPECT_EQ(EventsOf({"scene"}, mark), (std::vector<std::string>{"scene demo_Reload"}));
  // The reloaded scene's button is a new one; it works again.
  ASSERT_EQ(gui.drawn().size(), 1u);
  EXPECT_NE(gui.drawn()[0].owner.get(), nullptr);
  mark = Mark();
  Click({60, 720 - 50});
  EXPECT_EQ(EventsOf({"scene"}, mark), (std::vector<std::string>{"scene demo_Reload"}));
}

TEST_F(ButtonEffectPlayTest, APressBesideItDoesNothing) {
  size_t mark = Mark();
  // Both taps miss narrowly: x 110 is past the right edge at 100, and 70 from the top is below the
  // lower edge at 60.
  Click({110, 720 - 50});
  Click({60, 720 - 70});
  EXPECT_TRUE(EventsOf({"scene"}, mark).empty());
}

}  // namespace
