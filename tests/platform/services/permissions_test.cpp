// The headless permission service: requests and their outcomes between frames, the system's own
// answers without a dialog, the dialog's hold on the focus, and the app's settings page.
#include "platform/services/permissions.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

// Full Android names, because events, callbacks and error texts carry them unchanged and the tests
// build their expected strings from them.
const std::string kCamera = "android.permission.CAMERA";
const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// Gives the tests a view of both sides: the app's requests with callbacks that leave a record, and
// the driver's answers that stand in for the user's choice in the dialog.
class PermissionServiceTest : public testing_support::EngineTest {
 protected:
  // Asks for the service on each call instead of keeping a reference, since a restart inside a
  // test makes a new engine.
  eng::PermissionSystem& permissions() { return services().permissions(); }
  // Callbacks that record "<outcome> <name>".
  eng::PermissionCallbacks Recording() {
    // The three callbacks write into one list, so a test sees which outcome came, for which
    // permission and in which order. They hold the fixture's address and must not run after it is
    // gone.
    eng::PermissionCallbacks c;
    c.granted = [this](const std::string& n) { calls_.push_back("granted " + n); };
    c.denied = [this](const std::string& n) { calls_.push_back("denied " + n); };
    c.deniedAndDontAskAgain = [this](const std::string& n) { calls_.push_back("for good " + n); };
    return c;
  }
  // Passes the driver's answer on and returns whether it was accepted. The reason is kept only on
  // a refusal, so lastError_ still holds the latest refusal after a later success.
  bool Answer(const std::string& name, eng::PermissionOutcome outcome) {
    std::string error;
    bool ok = permissions().Answer(name, outcome, error);
    if (!ok) lastError_ = error;
    return ok;
  }
  std::vector<std::string> calls_;
  std::vector<bool> focusSeen_;
  std::string lastError_;
};

// Runs the same two requests for each outcome. The first always needs a dialog; the second shows
// what the outcome left behind. A grant and a refusal for good are answered by the system in the
// next frame, while a plain refusal brings up a new dialog, so no callback comes.
TEST_F(PermissionServiceTest, EveryOutcomeArrivesBetweenFramesAndSticks) {
  struct Case {
    eng::PermissionOutcome outcome;
    const char* call;
    bool granted;
    bool nextAnsweredAtOnce;  // a later request needs no dialog
  };
  const Case cases[] = {{eng::PermissionOutcome::Granted, "granted ", true, true},
                        {eng::PermissionOutcome::Denied, "denied ", false, false},
                        {eng::PermissionOutcome::DeniedAndDontAskAgain, "for good ", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // A new engine for each outcome, as the decision of the round before would otherwise answer
    // the first request. The default has to be switched off again for the same reason.
    Restart();
    calls_.clear();
    permissions().grantedByDefault = false;
    size_t mark = Mark();
    eng::PermissionPlugin::RequestPermission({kCamera}, Recording());
    EXPECT_EQ(Events(mark), std::vector<std::string>{"permission.request " + kCamera});
    Step(3);
    EXPECT_TRUE(calls_.empty()) << "the dialog waits for its answer";
    EXPECT_EQ(permissions().Pending(), std::vector<std::string>{kCamera});
    ASSERT_TRUE(Answer(kCamera, c.outcome));
    EXPECT_TRUE(calls_.empty()) << "not inside the driver's call";
    Step();
    EXPECT_EQ(calls_, std::vector<std::string>{c.call + kCamera});
    EXPECT_EQ(eng::Permission::HasUserAuthorizedPermission(kCamera), c.granted);
    EXPECT_TRUE(permissions().Pending().empty());

    calls_.clear();
    eng::PermissionPlugin::RequestPermission({kCamera}, Recording());
    Step();
    // One frame is enough to tell the two apart: an answer by the system has arrived by now, and a
    // dialog is still waiting.
    EXPECT_EQ(!calls_.empty(), c.nextAnsweredAtOnce);
    if (c.nextAnsweredAtOnce) {
      EXPECT_EQ(calls_, std::vector<std::string>{c.call + kCamera});
    }
  }
}

// The pending list has one entry for each permission of each request, in the order asked, so the
// camera appears three times. One answer removes all three, but only two callbacks run because the
// first request brought none. The other permission stays pending, and a second answer for the
// camera is refused.
TEST_F(PermissionServiceTest, OneAnswerSettlesEveryRequestOfThatPermissionOnly) {
  permissions().grantedByDefault = false;
  eng::Permission::RequestUserPermission(kCamera);  // the engine's own: no callbacks
  eng::PermissionPlugin::RequestPermission({kCamera, kWrite}, Recording());
  eng::PermissionPlugin::RequestPermission({kCamera}, Recording());
  EXPECT_EQ(permissions().Pending(), (std::vector<std::string>{kCamera, kCamera, kWrite, kCamera}));
  ASSERT_TRUE(Answer(kCamera, eng::PermissionOutcome::Granted));
  Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"granted " + kCamera, "granted " + kCamera}));
  EXPECT_EQ(permissions().Pending(), std::vector<std::string>{kWrite});
  EXPECT_FALSE(Answer(kCamera, eng::PermissionOutcome::Denied)) << "nothing left to answer";
  EXPECT_NE(lastError_.find("no request for " + kCamera), std::string::npos) << lastError_;
}

// A state set for one permission wins over the default. The camera is refused while the default
// still grants the other permission, and that one changes with the default until it gets a state
// of its own.
TEST_F(PermissionServiceTest, DefaultAndSetStateDecideWhatIsGranted) {
  EXPECT_TRUE(eng::PermissionPlugin::IsPermissionGranted(kCamera)) << "granted by default";
  permissions().SetGranted(kCamera, false);
  EXPECT_FALSE(eng::PermissionPlugin::IsPermissionGranted(kCamera));
  EXPECT_TRUE(eng::PermissionPlugin::IsPermissionGranted(kWrite));
  permissions().grantedByDefault = false;
  EXPECT_FALSE(eng::Permission::HasUserAuthorizedPermission(kWrite));
  // A granted permission asked again is answered by the system, in the next frame.
  permissions().SetGranted(kWrite, true);
  eng::PermissionPlugin::RequestPermission({kWrite}, Recording());
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(permissions().Pending().empty());
  Step();
  EXPECT_EQ(calls_, std::vector<std::string>{"granted " + kWrite});
}

// One request for two permissions holds the focus once, from the frame after the request to the
// frame after the second answer. The listener must see exactly one loss and one return, with no
// flicker between the two dialogs.
TEST_F(PermissionServiceTest, TheDialogHoldsTheFocusUntilItsLastAnswer) {
  permissions().grantedByDefault = false;
  services().AddFocusListener([this](bool f) { focusSeen_.push_back(f); });
  eng::PermissionPlugin::RequestPermission({kCamera, kWrite}, Recording());
  EXPECT_TRUE(eng::Application::isFocused()) << "the dialog comes up between frames";
  Step();
  EXPECT_FALSE(eng::Application::isFocused());
  ASSERT_TRUE(Answer(kCamera, eng::PermissionOutcome::Granted));
  Step(2);
  EXPECT_FALSE(eng::Application::isFocused()) << "the second permission's dialog is still up";
  ASSERT_TRUE(Answer(kWrite, eng::PermissionOutcome::Denied));
  Step();
  EXPECT_TRUE(eng::Application::isFocused());
  EXPECT_EQ(focusSeen_, (std::vector<bool>{false, true}));
  EXPECT_EQ(calls_, (std::vector<std::string>{"granted " + kCamera, "denied " + kWrite}));
}

// While the settings page is open, an answer is accepted without any request, because the user can
// change a switch there. Only a refusal for good is turned down, being a choice of the dialog.
// Regaining the focus closes the page, and from then on an answer needs a request again.
TEST_F(PermissionServiceTest, SettingsPageTakesTheFocusAndChangesPermissionsUntilTheAppIsBack) {
  permissions().grantedByDefault = false;
  services().applicationIdentifier = "com.example.app";
  EXPECT_FALSE(Answer(kCamera, eng::PermissionOutcome::Granted)) << "no request, no settings page";
  size_t mark = Mark();
  eng::AndroidActivity::StartApplicationDetailsSettings(eng::AndroidActivity::PackageName());
  EXPECT_EQ(Events(mark),
            std::vector<std::string>{
                "app.start android.settings.APPLICATION_DETAILS_SETTINGS package:com.example.app"});
  Step();
  EXPECT_FALSE(eng::Application::isFocused());
  EXPECT_FALSE(Answer(kCamera, eng::PermissionOutcome::DeniedAndDontAskAgain)) << lastError_;
  ASSERT_TRUE(Answer(kCamera, eng::PermissionOutcome::Granted));
  Step();
  EXPECT_TRUE(eng::Permission::HasUserAuthorizedPermission(kCamera));
  services().SetFocus(true);
  EXPECT_FALSE(permissions().settingsPageOpen());
  EXPECT_FALSE(Answer(kWrite, eng::PermissionOutcome::Granted)) << "the page closed when the app came back";
}

// On other platforms both calls must throw before they leave a trace: no start event is recorded
// and the focus stays with the app even after a frame has passed.
TEST_F(PermissionServiceTest, OnlyAnAndroidDeviceHasTheActivityForTheSettingsPage) {
  for (auto platform : {eng::RuntimePlatform::IPhonePlayer, eng::RuntimePlatform::Other}) {
    services().platform = platform;
    size_t mark = Mark();
    EXPECT_THROW(eng::AndroidActivity::PackageName(), eng::StepError);
    EXPECT_THROW(eng::AndroidActivity::StartApplicationDetailsSettings("com.example.app"), eng::StepError);
    Step();
    EXPECT_TRUE(Events(mark).empty());
    EXPECT_TRUE(eng::Application::isFocused());
  }
}

}  // namespace
