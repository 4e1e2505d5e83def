// The immediate-mode GUI: a button is clicked by a press and a release inside it, drawn anew in
// every pass by the components enlisted.
#include "platform/ui/gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/input/input.h"
#include "platform/services/services.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Draws one button per pass and counts the passes in which it reports a click, so a click reported
// twice shows as 2. It enlists in OnEnable, hence again whenever it is re-enabled.
class GuiProbe : public Component, public GuiHandler {
 public:
  Rect rect{20, 40, 80, 20};
  int clicks = 0;
  bool fail = false;
  void OnEnable() override { GuiSystem::Enlist(*this); }
  void OnGUI() override {
    // Thrown before the button is drawn, so a failing probe adds nothing to drawn().
    if (fail) throw BadInput("probe failure");
    if (GUI::Button(rect, " Play")) ++clicks;
  }
};
const auto kProbe = Register<GuiProbe>("GuiProbe");

class GuiTest : public EngineTest {
 protected:
  GuiProbe& Probe(const std::string& name = "Probe") { return *Obj(name).GetComponent<GuiProbe>(); }
  InputSystem& input() { return engine().system<InputSystem>(); }
  // The button's centre is (60, 50) from the top left: (60, 670) on the 1280 x 720 screen.
  inline static const Vec2 kCentre{60, 670};
};

TEST_F(GuiTest, APressAndAReleaseInsideClickOnce) {
  LoadSceneText(R"([{"name": "Probe", "components": [{"type": "GuiProbe"}]}])");
  struct Case {
    const char* name;
    Vec2 press, release;
    int clicks;
  };
  // The rect spans x 20 to 100 and y 40 to 60 from the top, which is y 680 down to 660 on a
  // 720-high screen. Both corners count as inside; x 150 and y 600 lie outside.
  const Case cases[] = {
      {"inside", kCentre, kCentre, 1},
      {"on the corners", {20, 680}, {100, 660}, 1},
      {"out, then in", {150, 670}, kCentre, 0},
      {"in, then out", kCentre, {60, 600}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe().clicks = 0;
    input().PressAt(c.press);
    input().MoveTo(c.release);
    input().Release();
    // The whole gesture is issued before any frame runs. Four frames give a repeated click room to
    // show in the count.
    Step(4);
    EXPECT_EQ(Probe().clicks, c.clicks);
  }
  EXPECT_EQ(GuiSystem::ScreenCenter({20, 40, 80, 20}), kCentre);
}

TEST_F(GuiTest, APressTakenAwayClicksNothing) {
  LoadSceneText(R"([{"name": "Probe", "components": [{"type": "GuiProbe"}]}])");
  struct Case {
    const char* name;
    std::function<void()> takeAway;
  };
  const Case cases[] = {
      {"a cancel", [this] { input().TouchCancel(0); }},
      {"a popup over the app", [] { NativePopup::Show("핌보 영어", "잠시만요", {"확인"}, {}, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe().clicks = 0;
    input().PressAt(kCentre);
    Step();
    // The press has been through one frame by now, and the release below comes at the same point
    // inside the button, so only the loss of the press can keep the count at 0.
    c.takeAway();
    Step();
    input().Release();
    Step(3);
    EXPECT_EQ(Probe().clicks, 0);
    services().DismissPopup();
    Step();
  }
}

TEST_F(GuiTest, OnlyEnabledHandlersOnActiveObjectsDrawAndAFailingOneEndsAlone) {
  LoadSceneText(R"([{"name": "A", "components": [{"type": "GuiProbe"}]},
                    {"name": "B", "components": [{"type": "GuiProbe"}]}])");
  Step();
  auto& gui = engine().system<GuiSystem>();
  ASSERT_EQ(gui.drawn().size(), 2u);
  EXPECT_EQ(gui.drawn()[0].label, " Play");
  EXPECT_EQ(gui.drawn()[0].owner.get(), &Probe("A"));
  Probe("A").SetEnabled(false);
  Probe("B").fail = true;
  size_t mark = Mark();
  // A is disabled and B throws, so the list comes out empty: buttons of the previous pass are not
  // carried over.
  Step();
  EXPECT_TRUE(gui.drawn().empty());
  EXPECT_TRUE(HasEvent("^error GuiProbe.OnGUI: probe failure$", mark));
  Probe("A").SetEnabled(true);
  Obj("B").SetActive(false);
  Step();
  ASSERT_EQ(gui.drawn().size(), 1u);
  EXPECT_EQ(gui.drawn()[0].owner.get(), &Probe("A"));
  // Outside the pass a button is never clicked.
  EXPECT_FALSE(GUI::Button({0, 0, 1280, 720}, "x"));
}

}  // namespace
