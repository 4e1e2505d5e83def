// The screen as the device reports it, by how it is held.
#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// The opening checks pin the screen the fixture starts with. After that the way the device is held
// decides, not the order of the numbers: 1080 by 2340 held in landscape reads as 2340 wide, and
// 2340 by 1080 in portrait reads as 1080 wide. A square stays as it is.
TEST_F(EngineTest, TheLongerSideIsTheWidthInLandscapeAndTheHeightInPortrait) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  struct Case {
    int w, h;
    ScreenOrientation held;
    int width, height;
  };
  const Case cases[] = {
      {2340, 1080, ScreenOrientation::LandscapeLeft, 2340, 1080},
      {1080, 2340, ScreenOrientation::LandscapeLeft, 2340, 1080},
      {2340, 1080, ScreenOrientation::Portrait, 1080, 2340},
      {1024, 1024, ScreenOrientation::Portrait, 1024, 1024},
  };
  for (const Case& c : cases) {
    services().SetScreen(c.w, c.h, c.held);
    EXPECT_EQ(Screen::width(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::height(), c.height) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::orientation(), c.held);
  }
}

}  // namespace
