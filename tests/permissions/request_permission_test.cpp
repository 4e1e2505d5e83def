// The first scene: the start check, the explanation popup, asking one permission after another
// with both ask types, the popup for a permission refused for good with the settings page, the
// first-run erase of the store, and the scale on elongated screens.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DataManager.h"
#include "permissions/RequestPermission.h"
#include "permissions/permission_fixture.h"

using eng::PermissionOutcome;
using testing_support::kCamera;
using testing_support::kWrite;

namespace {

const std::string kLandscape = "PermissionCanvas/Popups/LandscapePopup";
const std::string kPortrait = "PermissionCanvas/Popups/PortraitPopup";
// Title, message and button list are parted by bars, and the two buttons by a comma. Tests press a
// button by its exact label, so 허용하기 (allow) and 닫기 (close) must match these.
const std::string kForGoodPopup =
    "popup 앱 권한 허용을 거절하셨습니다.|'거부 및 다시묻지 않음'을 체크후셨을 경우\\n[앱정보] - [권한]에서 "
    "권한을 "
    "허용할 수 있습니다.|허용하기,닫기";

class RequestPermissionTest : public testing_support::PermissionSceneTest {
 protected:
  // Looked up afresh on each call, because every Open brings a new scene with a new component. The
  // result is dereferenced unchecked, so call it only while a permission scene is loaded.
  RequestPermission& flow() { return *eng::FindObjectOfType<RequestPermission>(); }
  // The scene with its explanation popup up, then its confirm button pressed.
  void Confirm(const std::string& scene = "qv_b_eng_Permission") {
    // The Step lets the start check run: with everything granted it would leave for the splash,
    // and the scene name would no longer match. The button is looked for in the landscape layout,
    // so the screen must be wider than high, as the fixture's 1280x720 is. Tap runs two frames,
    // after which the first request is in the trace.
    Open(scene);
    Step();
    ASSERT_EQ(Scene(), scene);
    Tap(kLandscape + "/ConfirmBtn");
  }
};

TEST_F(RequestPermissionTest, EverythingGrantedAtStartLoadsTheSplashWithoutAPopup) {
  granted_ = {kWrite, kCamera};
  Open("qv_b_eng_Permission");
  // The mark comes after Open, so what is checked below happens in the one Step that follows it.
  size_t mark = Mark();
  Step();
  EXPECT_TRUE(LeftForTheSplash(mark));
  EXPECT_TRUE(Requests(mark).empty());
  EXPECT_TRUE(EventsOf({"popup"}, mark).empty());
  EXPECT_TRUE(HasEvent("^log 모든 퍼미션 확인 완료\\.\\.\\.$", mark));
}

// The layout follows the screen's width and height, while the log line follows the reported
// orientation. The two square cases keep these apart: both show the portrait layout, yet one of
// them logs LandscapeLeft.
TEST_F(RequestPermissionTest, ExplanationPopupTakesTheLayoutOfTheScreenAndTheLogNamesHowItIsHeld) {
  using Held = eng::ScreenOrientation;
  struct Case {
    int width, height;
    Held held;
    const std::string& shown;
    const std::string& hidden;
    const char* orientation;  // as the log names it
  };
  // A square screen takes the portrait layout however it is held.
  const Case cases[] = {{1280, 720, Held::LandscapeLeft, kLandscape, kPortrait, "LandscapeLeft"},
                        {720, 1280, Held::Portrait, kPortrait, kLandscape, "Portrait"},
                        {900, 900, Held::Portrait, kPortrait, kLandscape, "Portrait"},
                        {900, 900, Held::LandscapeLeft, kPortrait, kLandscape, "LandscapeLeft"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.orientation);
    width_ = c.width;
    height_ = c.height;
    orientation_ = c.held;
    // Storage is left missing so that the popup comes up at all. The camera is granted and still
    // has its row below: the rows list both permissions, not just the missing one.
    granted_ = {kCamera};
    Open("qv_b_eng_Permission");
    size_t mark = Mark();
    Step();
    EXPECT_TRUE(HasEvent(std::string("^log screen : ") + c.orientation + "$", mark));
    // Node is used rather than Obj for the layouts, since one of the two is inactive in each case.
    EXPECT_TRUE(Node(c.shown).activeSelf());
    EXPECT_FALSE(Node(c.hidden).activeSelf());
    const char* texts[] = {"<b>저장공간</b> : 책과 노래를 내려받아 기기에 저장합니다.",
                           "<b>카메라</b> : 3D 보기에서 카메라 화면을 씁니다."};
    const char* icons[] = {"perm_icon_write", "perm_icon_camera"};  // by type, not by row
    for (int i = 0; i < 2; ++i) {
      auto& row = *Node(c.shown + "/Rows/Row_" + std::to_string(i + 1)).GetComponent<PermissionItem>();
      EXPECT_TRUE(row.gameObject().activeSelf());
      EXPECT_EQ(row.m_Content->text, texts[i]);
      // An ASSERT, because the next line reads the sprite's name and needs a sprite to be there.
      ASSERT_TRUE(row.m_IconImage->sprite);
      EXPECT_EQ(row.m_IconImage->sprite->name, icons[i]);
    }
    EXPECT_FALSE(Node(c.shown + "/Rows/Row_3").activeSelf()) << "a spare row stays hidden";
    EXPECT_TRUE(Node(c.shown + "/HowTo/HowTo_1").activeSelf());
    EXPECT_FALSE(Node(c.shown + "/HowTo/HowTo_2").activeSelf());
    EXPECT_TRUE(Requests(mark).empty()) << "nothing is asked before the confirm button";
  }
}

// Each permission gets two chances here: a first denial repeats the question, a second moves on to
// the next permission, or to the splash after the last. Storage and camera, denied twice each,
// therefore take four answers to get through.
TEST_F(RequestPermissionTest, OneMoreAskSkipsAPermissionDeniedTwiceAndGoesOnAtTheEnd) {
  size_t mark = Mark();
  Confirm();
  EXPECT_EQ(Requests(mark), std::vector<std::string>{kWrite});
  Answer(kWrite, PermissionOutcome::Denied);
  // The first denial asks again, through the engine and through the plugin.
  EXPECT_EQ(Requests(mark), (std::vector<std::string>{kWrite, kWrite, kWrite}));
  // The repeat left two entries in the trace, but one answer settles both and the flow moves on to
  // the camera.
  Answer(kWrite, PermissionOutcome::Denied);
  EXPECT_EQ(Requests(mark), (std::vector<std::string>{kWrite, kWrite, kWrite, kCamera}));
  Answer(kCamera, PermissionOutcome::Denied);
  EXPECT_FALSE(LeftForTheSplash());
  Answer(kCamera, PermissionOutcome::Denied);
  EXPECT_TRUE(LeftForTheSplash()) << "the end of the list goes on without the permissions";
  EXPECT_FALSE(eng::Permission::HasUserAuthorizedPermission(kWrite));
}

// The other ask type has no limit on denials. Storage is denied three times and the camera twice,
// which in the scene above would have ended the list, and the flow still stays on the permission
// until it is granted.
TEST_F(RequestPermissionTest, UnlimiteAsksAgainUntilEveryPermissionIsGranted) {
  Confirm("qv_b_eng_Permission_Unlimite");
  for (int i = 0; i < 3; ++i) Answer(kWrite, PermissionOutcome::Denied);
  // Marked after the denials, so the repeated storage requests are left out and the camera's must
  // be the sole entry.
  size_t mark = Mark();
  Answer(kWrite, PermissionOutcome::Granted);
  EXPECT_EQ(Requests(mark), std::vector<std::string>{kCamera});
  Answer(kCamera, PermissionOutcome::Denied);
  Answer(kCamera, PermissionOutcome::Denied);
  EXPECT_FALSE(LeftForTheSplash());
  Answer(kCamera, PermissionOutcome::Granted);
  EXPECT_TRUE(LeftForTheSplash());
}

// A grant that completes the set ends the flow at once: the camera, next in the list but already
// granted, gets no request of its own.
TEST_F(RequestPermissionTest, LastMissingPermissionGrantedLoadsTheSplashAndAsksNoMore) {
  granted_ = {kCamera};
  size_t mark = Mark();
  Confirm();
  Answer(kWrite, PermissionOutcome::Granted);
  RunFor(0.2);
  EXPECT_TRUE(LeftForTheSplash());
  EXPECT_EQ(Requests(mark), std::vector<std::string>{kWrite});
}

TEST_F(RequestPermissionTest, TheConfirmButtonUnderTheSystemsDialogStartsNoSecondFlow) {
  // Marked before both presses, so the single storage request below is the one from the first
  // press.
  size_t mark = Mark();
  Confirm();
  // The dialog must still be open here, or the second tap would not test a press made underneath
  // it.
  ASSERT_EQ(services().permissions().Pending(), std::vector<std::string>{kWrite});
  Tap(kLandscape + "/ConfirmBtn");
  RunFor(0.5);
  EXPECT_EQ(Requests(mark), std::vector<std::string>{kWrite});
  EXPECT_TRUE(EventsOf({"sound.play", "popup"}, mark).empty());
  // Once the dialog is answered the flow goes on as one.
  Answer(kWrite, PermissionOutcome::Granted);
  EXPECT_EQ(Requests(mark), (std::vector<std::string>{kWrite, kCamera}));
}

// A refusal for good skips the second ask and brings the popup straight away. Its close button
// moves on to the next permission, while its allow button opens the app's settings page, here for
// the camera, the last in the list.
TEST_F(RequestPermissionTest, RefusedForGoodOffersTheSettingsPageOrTheNextPermission) {
  size_t mark = Mark();
  Confirm();
  Answer(kWrite, PermissionOutcome::DeniedAndDontAskAgain);
  EXPECT_EQ(EventsOf({"popup"}, mark), std::vector<std::string>{kForGoodPopup});
  size_t asked = Mark();
  Popup("닫기");
  EXPECT_EQ(Requests(asked), std::vector<std::string>{kCamera});
  Answer(kCamera, PermissionOutcome::DeniedAndDontAskAgain);
  Popup("허용하기");
  EXPECT_TRUE(
      HasEvent("^app.start android.settings.APPLICATION_DETAILS_SETTINGS package:com.torvane.pimboenglish$"));
  // The flag is still up one frame after the button. The next test finds it down again a second
  // later, with the settings page in front.
  EXPECT_TRUE(flow().on_PermissionSetting);
}

// The settings page takes the focus as it opens; asking then would put the request behind it.
TEST_F(RequestPermissionTest, SettingsPageCheckWaitsUntilTheAppIsBack) {
  struct Case {
    bool grantedThere;
    std::vector<std::string> asked;  // once the app is back
    bool popupAgain;
  };
  const Case cases[] = {{true, {kWrite, kCamera}, false}, {false, {kWrite}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grantedThere);
    Confirm();
    Answer(kWrite, PermissionOutcome::DeniedAndDontAskAgain);
    Popup("허용하기");
    // Taken after the button has opened the settings page, so it covers the wait behind the page
    // and the return from it, but not the first request and popup.
    size_t mark = Mark();
    RunFor(1);
    EXPECT_FALSE(eng::Application::isFocused());
    EXPECT_FALSE(flow().on_PermissionSetting);
    EXPECT_TRUE(Requests(mark).empty()) << "nothing is asked while the settings page is up";
    // No dialog is open at this point; the answer stands for the user switching the permission on
    // in the settings page.
    if (c.grantedThere) Answer(kWrite, PermissionOutcome::Granted);
    // Getting the focus back is what lets the flow go on. It asks for storage again in both cases.
    // If it was granted meanwhile, that request succeeds without an answer and the camera follows
    // within the two frames; if not, it is refused without a dialog and the popup returns.
    services().SetFocus(true);
    Step(2);
    EXPECT_EQ(Requests(mark), c.asked) << "the same permission again first";
    EXPECT_EQ(!EventsOf({"popup"}, mark).empty(), c.popupAgain) << "still refused for good";
  }
}

TEST_F(RequestPermissionTest, SettingsPageElsewhereThanAndroidIsLoggedAndTheFlowWaits) {
  for (auto platform : {eng::RuntimePlatform::Other, eng::RuntimePlatform::IPhonePlayer}) {
    SCOPED_TRACE(static_cast<int>(platform));
    // Set before Confirm, because Open copies the platform into the services before it loads the
    // scene.
    platform_ = platform;
    Confirm();
    Answer(kWrite, PermissionOutcome::DeniedAndDontAskAgain);
    size_t mark = Mark();
    Popup("허용하기");
    // Time enough for a wrong move to show. No page took the focus, so there is no return to wait
    // for, and the flow stays in the scene without asking further.
    RunFor(0.5);
    EXPECT_TRUE(HasEvent("^log no Android activity on this platform$", mark));
    EXPECT_FALSE(HasEvent("^app.start", mark));
    EXPECT_FALSE(flow().on_PermissionSetting);
    EXPECT_TRUE(eng::Application::isFocused());
    EXPECT_TRUE(Requests(mark).empty());
    EXPECT_EQ(Scene(), "qv_b_eng_Permission");
  }
}

// Closing the popup without a button is not the same as pressing 닫기: the flow neither moves on nor
// opens the settings. The explanation stays up, and its confirm button starts the list from the
// top.
TEST_F(RequestPermissionTest, PopupClosedWithoutAButtonLeavesTheConfirmButtonToStartAgain) {
  granted_ = {kWrite};
  Confirm();
  Step();  // the system grants the first itself
  Answer(kCamera, PermissionOutcome::DeniedAndDontAskAgain);
  size_t mark = Mark();
  Popup("dismiss");
  RunFor(1);
  EXPECT_TRUE(Requests(mark).empty());
  EXPECT_TRUE(Obj(kLandscape).activeInHierarchy());
  Tap(kLandscape + "/ConfirmBtn");
  RunFor(0.1);  // the system grants the first and refuses the second at once
  EXPECT_EQ(Requests(mark), (std::vector<std::string>{kWrite, kCamera})) << "from the first permission";
  // Neither request needed an Answer this time: the refusal for good still holds, so the same
  // popup comes up by itself.
  EXPECT_EQ(EventsOf({"popup"}, mark), std::vector<std::string>{kForGoodPopup})
      << "the camera is refused still";
}

// Both scenes in order: the first-run erase, then the app-state object's saved values.
TEST_F(RequestPermissionTest, FirstRunErasesTheStoreBeforeTheSplashWritesItsDefaults) {
  const std::string zeros = "[0,0,0,0,0,0,0,0,0,0]";
  struct Case {
    const char* what;
    nlohmann::json stored;  // the store on disk before the run; null for none
    bool erased;
  };
  const Case cases[] = {
      {"empty data folder", nullptr, true},
      {"a run before",
       {{"IsPermissionSave", "True"},
        {"IsInit", "True"},
        {"IsMute", "True"},
        {"bookUse", "[1,0,0,0,0,0,0,0,0,0]"},
        {"bookVersion", "[3,0,0,0,0,0,0,0,0,0]"},
        {"bookDownLoad", "[1,0,0,0,0,0,0,0,0,0]"}},
       false},
      {"a store from before the permission scene",
       {{"IsInit", "True"}, {"bookVersion", "[3,0,0,0,0,0,0,0,0,0]"}, {"Other", "x"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one data folder, so the file left by the case before has to go first.
    std::filesystem::remove(dir_.path() + "/prefs.json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Open restarts the engine.
    if (!c.stored.is_null()) std::ofstream(dir_.path() + "/prefs.json") << c.stored.dump();
    granted_ = {kWrite, kCamera};
    Open("qv_b_eng_Permission");
    // No frame has run yet: the erase belongs to loading the scene, ahead of the first Step.
    if (c.erased) {
      EXPECT_EQ(eng::PlayerPrefs::GetString("IsPermissionSave"), "F") << "before the splash reads anything";
      EXPECT_FALSE(eng::PlayerPrefs::HasKey("IsInit"));
      EXPECT_FALSE(eng::PlayerPrefs::HasKey("Other"));
    }
    size_t mark = Mark();
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro", 2));
    EXPECT_EQ(eng::PlayerPrefs::GetString("IsPermissionSave"), "True");
    EXPECT_EQ(eng::PlayerPrefs::GetString("IsInit"), "True");
    EXPECT_EQ(eng::PlayerPrefs::GetString("IsMute"), c.erased ? "False" : "True");
    EXPECT_EQ(eng::PlayerPrefs::GetString("bookVersion"), c.erased ? zeros : "[3,0,0,0,0,0,0,0,0,0]");
    // The app-state object must hold what the store says: 3 and 1 from the saved lists, or 0 after
    // an erase.
    EXPECT_EQ(DataManager::current->bookVersionList[0], c.erased ? 0 : 3);
    EXPECT_EQ(DataManager::current->bookDownLoadList[0], c.erased ? 0 : 1);
    EXPECT_EQ(HasEvent("^prefs.save$", mark), c.erased) << "the defaults are flushed on a first run only";
    if (c.erased) {
      // The file is read directly, because PlayerPrefs answers from memory, where the marker is
      // already True.
      std::ifstream in(dir_.path() + "/prefs.json");
      auto disk = nlohmann::json::parse(in);
      EXPECT_EQ(disk["IsPermissionSave"], "F") << "\"True\" comes after the flush, and waits for the next";
      EXPECT_EQ(disk["bookUse"], zeros);
      EXPECT_FALSE(disk.contains("Other"));
    }
  }
}

TEST_F(RequestPermissionTest, ScaleShrinksElongatedScreensAlikeInBothOrientations) {
  struct Case {
    int width, height;
    float scale;  // 0: the parent keeps its scale
  };
  // The scaled values equal 16/9 of the short side over the long side: 1080 * 16 / 9 = 1920, and
  // 1920 / 2340 = 0.8205128 or 1920 / 2560 = 0.75. A screen of exactly 2:1 is still left alone, so
  // the limit lies above 2.
  const Case cases[] = {{2340, 1080, 0.8205128f}, {1080, 2340, 0.8205128f}, {2560, 1080, 0.75f},
                        {1080, 2560, 0.75f},      {1280, 720, 0},           {2000, 1000, 0},
                        {1000, 1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(PermissionScale::ScaleFor(c.width, c.height), c.scale, 1e-5);
    width_ = c.width;
    height_ = c.height;
    Open("qv_b_eng_Permission");
    // A scale that the component would not give by itself, so an untouched parent can be told from
    // one set to 1. Its z differs from x and y to show that the shrink sets z too.
    Obj("PermissionCanvas/Popups").transform().localScale = {0.5f, 0.5f, 1};
    Step(2);
    eng::Vec3 s = Obj("PermissionCanvas/Popups").transform().localScale;
    if (c.scale > 0) {
      EXPECT_NEAR(s.x, c.scale, 1e-5);
      EXPECT_NEAR(s.y, c.scale, 1e-5);
      EXPECT_NEAR(s.z, c.scale, 1e-5);
    } else {
      EXPECT_EQ(s.x, 0.5f);
      EXPECT_EQ(s.z, 1.f);
    }
  }
}

TEST_F(RequestPermissionTest, ScaleWithoutAParentReportsOnceAndGoesOn) {
  LoadSceneText(R"([{"name": "Lone", "components": [{"type": "PermissionScale"}]}])");
  // An elongated screen, set before the first Step, so that there is a scale to apply and the
  // missing parent matters.
  services().screenWidth = 2340;
  services().screenHeight = 1080;
  size_t mark = Mark();
  // Five frames and one error: the failure must not be repeated on each frame.
  Step(5);
  EXPECT_EQ(EventsOf({"error"}, mark).size(), 1u);
}

}  // namespace
