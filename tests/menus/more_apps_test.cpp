// The main menu's sibling-app popup: its open and close buttons, and its entries on Android,
// on an iPhone, elsewhere and without the app-state object.
#include <gtest/gtest.h>

#include "menus/menu_fixture.h"
#include "menus/qv_b_eng_Main_ObjectManager.h"
#include "platform/services/apps.h"

namespace {

// Opens the popup on a chosen platform, touches its entries and compares the trace lines that each
// press leaves. OpenPopup prepares the menu and the installed apps, and Press then returns what
// happened after the click. On an iPhone that is a confirmation, which the test has to answer
// before a link opens. The tests without the app-state object and with an unknown key call the
// menu's methods directly.
const std::string kPopup = "MainCanvas/MoreAppsPopup";
const std::string kClick = "sound.play BtnSnd 1.00 once";

class MoreAppsTest : public testing_support::MenuTest {
 protected:
  qv_b_eng_Main_ObjectManager& menu() { return *eng::FindObjectOfType<qv_b_eng_Main_ObjectManager>(); }
  // The menu with its sounds ready and its popup open, on the platform given.
  void OpenPopup(eng::RuntimePlatform platform) {
    OpenWithApp("qv_b_eng_Main");
    ASSERT_TRUE(RunUntil("sound.play main_bgm", 1));
    // Set once the menu is ready: the launch itself runs as Android, and the platform given counts
    // from the first tap on.
    services().platform = platform;
    auto& apps = services().apps();
    // Packages serve the Android cases and schemes the iPhone ones. "math" is in neither list,
    // while "myunghwa" is installed but cannot be started and has no scheme.
    apps.installedPackages = {"com.torvane.pimboenglish", "com.torvane.pimbokorean",
                              "media.torvane.myunghwa3"};
    apps.unlaunchable = {"media.torvane.myunghwa3"};
    apps.installedSchemes = {"torvanepimboenglish://", "torvanepimbokorean://"};
    Tap("MainCanvas/MoreAppsBtn");
    // The popup opens only after the button's click has played.
    RunFor(0.5);
    ASSERT_TRUE(Obj(kPopup).activeSelf());
  }
  // What an entry's press leads to once its click has played.
  std::vector<std::string> Press(const std::string& key) {
    // The click must sound at once, nothing else may happen in the next 0.3 s, and the effect must
    // be there 0.2 s later. A changed click delay has to stay between these two points.
    size_t mark = Mark();
    Tap(kPopup + "/Entries/App_" + key);
    EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{kClick});
    RunFor(0.3);
    EXPECT_TRUE(Effects(mark).empty()) << "nothing before the click has played";
    RunFor(0.2);
    return Effects(mark);
  }
  // Leaves out sounds, which Press checks itself, but includes errors and quitting, so that an
  // unexpected one breaks the exact comparisons.
  std::vector<std::string> Effects(size_t from) const {
    return EventsOf({"url", "app.start", "popup", "popup.press", "quit", "error"}, from);
  }
};

TEST_F(MoreAppsTest, AndroidEntryStartsAnInstalledAppElseOpensItsStorePage) {
  struct Case {
    const char* key;
    std::string effect;
  };
  const Case cases[] = {
      {"math", "url market://details?id=com.torvane.pimbomath"},        // not installed
      {"korean", "app.start com.torvane.pimbokorean"},                  // installed; this app goes on
      {"english", "app.start com.torvane.pimboenglish"},                // this app itself
      {"myunghwa", "url market://details?id=media.torvane.myunghwa3"},  // its start fails
  };
  // Opened once for all cases, so each entry must also leave the popup usable for the next.
  OpenPopup(eng::RuntimePlatform::Android);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Press(c.key), std::vector<std::string>{c.effect});
  }
  EXPECT_FALSE(services().quitRequested);
}

TEST_F(MoreAppsTest, IPhoneEntryAsksUnderThisAppsNameFirst) {
  // The shared end of the messages: the question, then the buttons after the bar. The trace writes
  // a line break as a backslash and an n, hence the doubled backslash in the texts below.
  const std::string moveTo = "이동하시겠습니까?|취소,확인";
  struct Case {
    const char* key;
    const char* button;
    std::string popup;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"korean",
       "확인",
       "popup 핌보 영어|핌보 한글앱으로 이동합니다.\\n" + moveTo,
       {"url torvanepimbokorean://"}},
      {"english",
       "확인",
       "popup 핌보 영어|핌보 영어앱으로 이동합니다.\\n" + moveTo,
       {"url torvanepimboenglish://"}},
      {"math",
       "확인",
       "popup 핌보 영어|앱스토어로 이동됩니다.\\n" + moveTo,
       {"url https://ios-store.invalid/kr/app/id1000000001"}},
      {"myunghwa", "취소", "popup 핌보 영어|앱스토어로 이동됩니다.\\n" + moveTo, {}},
      {"myunghwa", "dismiss", "popup 핌보 영어|앱스토어로 이동됩니다.\\n" + moveTo, {}},
  };
  OpenPopup(eng::RuntimePlatform::IPhonePlayer);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.button);
    EXPECT_EQ(Press(c.key), std::vector<std::string>{c.popup});
    // A new mark separates the answer from the press: the link may open only after the
    // confirmation.
    size_t mark = Mark();
    std::string button = c.button;
    // "dismiss" is no button's text; it selects closing the popup without an answer, which must
    // open nothing, just like cancelling.
    ASSERT_TRUE(button == "dismiss" ? services().DismissPopup() : services().AnswerPopup(button));
    Step();
    // Narrower than Effects, which would also return the line for the pressed popup button.
    auto effects = EventsOf({"url", "app.start"}, mark);
    EXPECT_EQ(effects, c.after);
  }
}

TEST_F(MoreAppsTest, AnEntryUnderTheConfirmationOfAnotherDoesNothing) {
  OpenPopup(eng::RuntimePlatform::IPhonePlayer);
  ASSERT_EQ(Press("korean").size(), 1u);
  size_t mark = Mark();
  Tap(kPopup + "/Entries/App_math");
  RunFor(0.5);
  EXPECT_TRUE(EventsOf({"sound.play", "popup", "url"}, mark).empty());
  ASSERT_TRUE(services().AnswerPopup("확인"));
  Step();
  // The answer still belongs to the first entry; the second press has not replaced its target.
  EXPECT_EQ(EventsOf({"url"}, mark), std::vector<std::string>{"url torvanepimbokorean://"});
}

TEST_F(MoreAppsTest, OtherPlatformsOnlyClick) {
  OpenPopup(eng::RuntimePlatform::Other);
  // Press itself checks that the click sounds, so only the empty result is left to test.
  EXPECT_TRUE(Press("korean").empty());
}

TEST_F(MoreAppsTest, PopupOpensAndClosesWhenItsClickHasPlayed) {
  OpenPopup(eng::RuntimePlatform::Android);
  size_t mark = Mark();
  Tap(kPopup + "/MoreAppsCloseBtn");
  EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{kClick});
  EXPECT_TRUE(Obj(kPopup).activeSelf());
  RunFor(0.5);
  // Reached through its parent, since the popup is inactive by now.
  EXPECT_FALSE(Obj("MainCanvas").transform().Find("MoreAppsPopup")->gameObject().activeSelf());
}

TEST_F(MoreAppsTest, WithoutTheAppStateObjectEntriesDoNothingWhileThePopupStillWorks) {
  OpenAlone("qv_b_eng_Main");
  ASSERT_TRUE(RunUntil("sound.play main_bgm", 1));
  // Marked as installed, so a missing start cannot be put down to a missing app.
  services().apps().installedPackages = {"com.torvane.pimbokorean"};
  size_t mark = Mark();
  menu().MoreAppCheck("korean");
  RunFor(0.5);
  EXPECT_TRUE(EventsOf({"sound.play", "url", "app.start"}, mark).empty()) << "not even the click";
  menu().MoreAppsPopup_OnOff(true);
  RunFor(0.5);
  EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{kClick});
  EXPECT_TRUE(Obj(kPopup).activeSelf());
}

TEST_F(MoreAppsTest, AKeyTheTablesLackEndsTheStepBeforeTheClick) {
  OpenPopup(eng::RuntimePlatform::Android);
  size_t mark = Mark();
  // Called directly rather than through a button, so the exception reaches the test.
  EXPECT_THROW(menu().MoreAppCheck("chess"), eng::BadInput);
  RunFor(0.5);
  EXPECT_TRUE(EventsOf({"sound.play", "url", "app.start"}, mark).empty());
}

}  // namespace
