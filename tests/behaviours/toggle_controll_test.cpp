// A toggle's state shown by the opacity of its background and check mark.
#include <gtest/gtest.h>

#include "behaviours/ToggleControll_book01.h"
#include "platform/input/input.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// Builds a canvas with one toggle whose change event is bound to the component that shows its
// state through two image opacities. The tests load it in either state, read the component's
// ShowState, and then change the state by a tap or by a direct call. The child named Other comes
// before Background and also has an image, so taking the first child's image would pick the wrong
// one. Leaving out the check mark gives the case of a missing image.
std::string Scene(bool isOn, bool withCheckmark = true) {
  std::string check =
      withCheckmark ? R"(, "children": [{"name": "Checkmark", "components": [{"type": "Image"}]}])" : "";
  return R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "T", "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": )" +
         std::string(isOn ? "true" : "false") +
         R"(, "onValueChanged": [{"target": "Canvas/T", "component": "ToggleControll_book01", "method": "ValueChanged"}]}},
      {"type": "ToggleControll_book01"}], "children": [
      {"name": "Other", "components": [{"type": "Image"}]},
      {"name": "Background", "components": [{"type": "Image"}])" +
         check + R"(}]}]}])";
}

class ToggleControllTest : public EngineTest {
 protected:
  ToggleControll_book01& controll() { return *Obj("Canvas/T").GetComponent<ToggleControll_book01>(); }
};

TEST_F(ToggleControllTest, TheStateAtCreationAndEveryClickShowsOneImage) {
  engine().trace().SetLogEnabled(true);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    LoadSceneText(Scene(on));
    EXPECT_EQ(controll().Background().get(), Obj("Canvas/T/Background").GetComponent<eng::Image>().get());
    EXPECT_EQ(controll().Checkmark().get(),
              Obj("Canvas/T/Background/Checkmark").GetComponent<eng::Image>().get());
    // No Step has run since the load, so the opacities are already set when the scene is created
    // and not in the first frame.
    EXPECT_EQ(controll().ShowState(), on ? "background alpha 0.00, checkmark alpha 1.00"
                                         : "background alpha 1.00, checkmark alpha 0.00");
    size_t mark = Mark();
    engine().system<eng::InputSystem>().Tap({640, 360});
    Step(2);
    EXPECT_EQ(controll().ShowState(), on ? "background alpha 1.00, checkmark alpha 0.00"
                                         : "background alpha 0.00, checkmark alpha 1.00");
    // Exactly one log line for a click shows that the handler runs once for each change.
    EXPECT_EQ(EventsOf({"log"}, mark), (std::vector<std::string>{"log T"}));
  }
  // Only the background is left white: the colours are white, opaque or clear.
  EXPECT_EQ(controll().Background()->color, (eng::Color{1, 1, 1, 0}));
}

TEST_F(ToggleControllTest, AMissingImageIsPassedOver) {
  LoadSceneText(Scene(true, false));
  // Called directly, without the toggle; the new state comes from the argument, so the background
  // turns opaque although the toggle was created on.
  controll().ValueChanged(false);
  EXPECT_EQ(controll().ShowState(), "background alpha 1.00, checkmark alpha none");
  EXPECT_FALSE(HasEvent("^error"));
}

}  // namespace
