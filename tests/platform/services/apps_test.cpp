// Other apps on the device: the Android app functions and the iPhone bridge, on each platform.
#include "platform/services/apps.h"

#include <gtest/gtest.h>

#include "platform/native/iOSNativeFunction.h"
#include "support/fixture.h"

namespace {

class OtherAppsTest : public testing_support::EngineTest {
 protected:
  OtherAppsTest() { SetUpDevice(); }
  // Kept apart from the constructor because the Android test restarts the engine for each case and
  // has to describe the device again afterwards. "com.example.closed" stands in both lists:
  // installed, yet impossible to start.
  void SetUpDevice() {
    services().apps().installedPackages = {"com.example.math", "com.example.closed"};
    services().apps().unlaunchable = {"com.example.closed"};
    services().apps().installedSchemes = {"examplemath://"};
  }
};

// When the start works and quit is set, the preferences are saved before the app quits. When it
// fails, the fallback runs instead and the app stays, even with quit set, as the "closed" case
// shows.
TEST_F(OtherAppsTest, AndroidStartsAnInstalledAppAndFallsBackWhenItCannot) {
  struct Case {
    const char* package;
    bool quit;
    std::vector<std::string> events;
    bool fellBack;
  };
  const Case cases[] = {
      {"com.example.math", false, {"app.start com.example.math"}, false},
      {"com.example.math", true, {"app.start com.example.math", "prefs.save", "quit"}, false},
      {"com.example.closed", true, {}, true},  // installed, but it has no way in
      {"com.example.absent", false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.package) + (c.quit ? " quit" : ""));
    Restart();
    SetUpDevice();
    // Taken after the restart and set-up, so that only the events of StartApp are compared.
    size_t mark = Mark();
    bool fellBack = false;
    eng::AndroidApps::StartApp(c.package, c.quit, [&] { fellBack = true; });
    EXPECT_EQ(Events(mark), c.events);
    EXPECT_EQ(fellBack, c.fellBack);
  }
  // Being installed does not depend on being startable.
  EXPECT_TRUE(eng::AndroidApps::IsAppInstalled("com.example.closed"));
  EXPECT_FALSE(eng::AndroidApps::IsAppInstalled("com.example.absent"));
}

// The scheme is on the device in all three cases, so the platform alone decides the answer; off
// the iPhone, openURL leaves no event either.
TEST_F(OtherAppsTest, TheIPhoneBridgeAnswersOnlyOnAnIPhone) {
  struct Case {
    eng::RuntimePlatform platform;
    bool installed;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {eng::RuntimePlatform::IPhonePlayer, true, {"url examplemath://"}},
      {eng::RuntimePlatform::Android, false, {}},
      {eng::RuntimePlatform::Other, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    services().platform = c.platform;
    EXPECT_EQ(eng::iOSNativeFunction::isAppInstalled("examplemath://"), c.installed);
    // This scheme is not among the installed ones, so the answer is no even on the iPhone.
    EXPECT_FALSE(eng::iOSNativeFunction::isAppInstalled("examplekorean://"));
    size_t mark = Mark();
    eng::iOSNativeFunction::openURL("examplemath://");
    EXPECT_EQ(Events(mark), c.events);
    EXPECT_TRUE(eng::Application::isFocused());
  }
}

}  // namespace
