// The permission roads of the runner on the demo content, each scenario with the options its
// first comment names, and the sibling-app roads of the main menu.
#include <gtest/gtest.h>

#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

// These are whole events as OfKinds returns them and are compared for equality, so each mention in
// an expected list stands for exactly one request.
const std::string kWrite = "permission.request android.permission.WRITE_EXTERNAL_STORAGE";
const std::string kCamera = "permission.request android.permission.CAMERA";
// The event joins title, text and buttons with "|" and the buttons with a comma. A line break in
// the text is traced as a backslash and an n, hence the doubled backslash here.
const std::string kRefusedPopup =
    "popup 앱 권한 허용을 거절하셨습니다.|'거부 및 다시묻지 않음'을 체크후셨을 경우\\n[앱정보] - [권한]에서 "
    "권한을 "
    "허용할 수 있습니다.|허용하기,닫기";

class PermissionRoadTest : public ::testing::Test {
 protected:
  // The scenario's events of the given kinds, played with its options line; the run must end well.
  std::vector<std::string> Play(const std::string& scenario, const std::vector<std::string>& kinds) {
    RunnerOptions options = testing_support::ScenarioOptions(scenario, dir_.path());
    auto run = testing_support::PlayScript(options, testing_support::ScenarioText(scenario));
    // An ASSERT cannot be used in a function that returns a value, so a failed run is only
    // recorded here and the caller still compares its road.
    EXPECT_EQ(run.code, 0) << run.trace;
    // The whole trace is kept beside the filtered road for checks on lines that are no event of
    // the chosen kinds.
    trace_ = run.trace;
    return testing_support::OfKinds(trace_, kinds);
  }
  testing_support::TempDir dir_;
  std::string trace_;
};

TEST_F(PermissionRoadTest, EverythingGrantedGoesStraightToTheSplash) {
  // The kinds asked for decide what the comparison proves: with "popup" among them and none
  // expected, a popup on this road fails the test.
  auto road = Play("permissions_granted.txt", {"scene", "permission.request", "popup"});
  EXPECT_EQ(road, (std::vector<std::string>{"scene qv_b_eng_Permission", "scene qv_b_eng_Splash",
                                            "scene qv_b_eng_Intro"}));
}

TEST_F(PermissionRoadTest, OneMoreAskPassesOverAPermissionDeniedTwice) {
  // Popups are not among the kinds, so one shown between the requests would go unnoticed here.
  auto road = Play("permissions_onemoreask.txt", {"scene", "permission.request"});
  EXPECT_EQ(road, (std::vector<std::string>{"scene qv_b_eng_Permission", kWrite, kWrite, kWrite, kCamera,
                                            "scene qv_b_eng_Splash", "scene qv_b_eng_Intro"}));
}

TEST_F(PermissionRoadTest, UnlimiteGoesOnOnlyWhenEverythingIsGranted) {
  auto road = Play("permissions_unlimite.txt", {"scene", "permission.request"});
  std::vector<std::string> expected = {"scene qv_b_eng_Permission_Unlimite", kWrite};
  // One request before the loop and two for each of three denials make 1 + 3 * 2 = 7 storage
  // requests before the camera's first.
  for (int denial = 0; denial < 3; ++denial) expected.insert(expected.end(), {kWrite, kWrite});
  expected.insert(expected.end(),
                  {kCamera, kCamera, kCamera, "scene qv_b_eng_Splash", "scene qv_b_eng_Intro"});
  EXPECT_EQ(road, expected);
}

TEST_F(PermissionRoadTest, RefusedForGoodClosesOrOpensTheSettingsPageAndWaitsForTheFocus) {
  auto road =
      Play("permissions_refused.txt", {"scene", "permission.request", "popup", "popup.press", "app.start"});
  // One run covers both answers. 닫기 after the storage refusal goes on to the camera without asking
  // for storage again; 허용하기 after the camera refusal opens the settings page, and the camera is
  // requested a second time.
  EXPECT_EQ(road,
            (std::vector<std::string>{
                "scene qv_b_eng_Permission", kWrite, kRefusedPopup, "popup.press 닫기", kCamera,
                kRefusedPopup, "popup.press 허용하기",
                "app.start android.settings.APPLICATION_DETAILS_SETTINGS package:com.torvane.pimboenglish",
                kCamera,  // only once the app is back
                "scene qv_b_eng_Splash", "scene qv_b_eng_Intro"}));
}

TEST_F(PermissionRoadTest, CameraAndStorageSceneExplainsARefusalAndGoesOn) {
  auto road = Play("camera_permission.txt", {"scene", "permission.request", "popup", "popup.press"});
  // This scene asks for the camera first and storage second. The single refusal is explained once
  // and the camera is not requested again.
  EXPECT_EQ(road,
            (std::vector<std::string>{
                "scene qv_b_eng_CameraPermission", kCamera,
                "popup 핌보 영어|카메라 권한이 없으면 앱이 정상 작동하지 않습니다.\\n설정에서 카메라 권한을 "
                "허용하시고 앱 이용해주세요|확인",
                "popup.press 확인", kWrite, "scene qv_b_eng_Splash", "scene qv_b_eng_Intro"}));
}

TEST_F(PermissionRoadTest, SiblingAppsOnAndroidStartWhatIsInstalled) {
  auto road = Play("more_apps.txt", {"url", "app.start", "popup"});
  // No popup is expected although the kinds include it: here the press leads straight to the app
  // or the store page.
  EXPECT_EQ(road, (std::vector<std::string>{"url market://details?id=com.torvane.pimbomath",
                                            "app.start com.torvane.pimbokorean",
                                            "app.start com.torvane.pimboenglish"}));
  // The object's name would appear in the output of `show`, which the kinds above do not select,
  // so the whole trace is searched.
  EXPECT_EQ(trace_.find("MoreAppsPopup"), std::string::npos) << "closed again before `show`";
}

TEST_F(PermissionRoadTest, SiblingAppsOnAnIPhoneAskFirst) {
  auto road = Play("more_apps_iphone.txt", {"url", "app.start", "popup", "popup.press"});
  const std::string store = "popup 핌보 영어|앱스토어로 이동됩니다.\\n이동하시겠습니까?|취소,확인";
  // The store question comes twice: confirmed it opens the store's address, cancelled it opens
  // nothing, which the list proves by ending there.
  EXPECT_EQ(road, (std::vector<std::string>{
                      "popup 핌보 영어|핌보 한글앱으로 이동합니다.\\n이동하시겠습니까?|취소,확인",
                      "popup.press 확인", "url torvanepimbokorean://", store, "popup.press 확인",
                      "url https://ios-store.invalid/kr/app/id1000000001", store, "popup.press 취소"}));
}

TEST_F(PermissionRoadTest, AnswersWithoutARequestAndUnknownStartScenesFail) {
  RunnerOptions demo = testing_support::DemoOptions(dir_.path());
  auto run = testing_support::PlayScript(demo, "wait 0.1\ngrant CAMERA\n");
  EXPECT_EQ(run.code, 1) << "every permission is granted: nothing asks" << run.trace;
  demo.startScene = "qv_b_eng_Nowhere";
  // An empty script has no command that could fail, so -1 reports the start itself, apart from the
  // 1 of a failed command above.
  EXPECT_EQ(testing_support::PlayScript(demo, "").code, -1);
}

}  // namespace
