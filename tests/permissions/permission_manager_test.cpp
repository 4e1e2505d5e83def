// The camera and storage scene: the first-run explanation, asking only what is missing, the
// wait for the system's dialog, and the popup that explains a refusal.
#include <gtest/gtest.h>

#include "permissions/PermissionManager.h"
#include "permissions/permission_fixture.h"

using eng::PermissionOutcome;
using testing_support::kCamera;
using testing_support::kWrite;

namespace {

const std::string kScene = "qv_b_eng_CameraPermission";
// The tests compare this with a whole trace entry: title, message and button, parted by bars. The
// message's line break is spelled as a backslash and an n, so it has to stay escaped here.
const std::string kCameraRefused =
    "popup 핌보 영어|카메라 권한이 없으면 앱이 정상 작동하지 않습니다.\\n설정에서 카메라 권한을 허용하시고 "
    "앱 "
    "이용해주세요|확인";

class PermissionManagerTest : public testing_support::PermissionSceneTest {
 protected:
  // A later run: the explanation has been through once.
  void OpenLater() {
    Open(kScene);
    // Written after Open has restarted the engine and before the first Step, so the flag is in
    // place when the scene's frames run.
    eng::PlayerPrefs::SetString("IsPermissionCheck", "True");
  }
};

TEST_F(PermissionManagerTest, FirstRunAsksNothingBeforeTheExplanationsButton) {
  granted_ = {kWrite};
  Open(kScene);
  size_t mark = Mark();
  RunFor(1);
  EXPECT_TRUE(Obj("PermissionCanvas/Explanation").activeSelf());
  EXPECT_TRUE(Requests(mark).empty());
  Tap("PermissionCanvas/Explanation/OkBtn");
  EXPECT_EQ(eng::PlayerPrefs::GetString("IsPermissionCheck"), "True");
  EXPECT_EQ(Requests(mark), std::vector<std::string>{kCamera});
  RunFor(0.5);
  Answer(kCamera, PermissionOutcome::Granted);
  RunFor(0.5);
  // The list still counts from the first mark, so a storage request at any point since the scene
  // opened would show up here.
  EXPECT_EQ(Requests(mark), std::vector<std::string>{kCamera}) << "storage was granted already";
  EXPECT_TRUE(LeftForTheSplash(mark));
}

TEST_F(PermissionManagerTest, LaterRunsAskOnlyWhatIsMissing) {
  struct Case {
    std::vector<std::string> granted;
    std::vector<std::string> asked;
  };
  // With both missing, the camera comes before storage; the comparison below is on order as well
  // as on names.
  const Case cases[] = {
      {{kCamera, kWrite}, {}},
      {{kCamera}, {kWrite}},
      {{kWrite}, {kCamera}},
      {{}, {kCamera, kWrite}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.size());
    granted_ = c.granted;
    OpenLater();
    size_t mark = Mark();
    Step();
    // With nothing missing there is no dialog to wait for, so the single Step above must already
    // leave the scene.
    if (c.asked.empty()) {
      EXPECT_TRUE(LeftForTheSplash(mark)) << "at once";
    }
    // One dialog is open at a time: the second name can be answered only after the first answer
    // has led to its request.
    for (const std::string& name : c.asked) {
      RunFor(0.5);
      Answer(name, PermissionOutcome::Granted);
    }
    RunFor(0.5);
    EXPECT_EQ(Requests(mark), c.asked);
    EXPECT_TRUE(EventsOf({"popup"}, mark).empty());
    EXPECT_TRUE(LeftForTheSplash(mark));
  }
}

TEST_F(PermissionManagerTest, TheCheckWaitsForTheSystemsDialogToClose) {
  // Storage is granted beforehand, so the camera's dialog is the one thing that can hold the check
  // back.
  granted_ = {kWrite};
  OpenLater();
  size_t mark = Mark();
  RunFor(2);
  EXPECT_TRUE(EventsOf({"popup"}, mark).empty()) << "0.2 s have passed, but the dialog is still up";
  Answer(kCamera, PermissionOutcome::Denied);
  Step();
  EXPECT_EQ(EventsOf({"popup"}, mark), std::vector<std::string>{kCameraRefused});
}

// The popup's button goes on to storage; closed without it, the popup goes on all the same.
TEST_F(PermissionManagerTest, RefusalIsExplainedThenTheNextPermissionIsAsked) {
  for (const char* answer : {"확인", "dismiss"}) {
    SCOPED_TRACE(answer);
    OpenLater();
    size_t mark = Mark();
    RunFor(0.5);
    Answer(kCamera, PermissionOutcome::Denied);
    Step();
    ASSERT_EQ(EventsOf({"popup"}, mark), std::vector<std::string>{kCameraRefused});
    EXPECT_EQ(Requests(mark), std::vector<std::string>{kCamera});
    Popup(answer);
    // Counted from the mark before the refusal, the list also shows that the camera is not asked a
    // second time.
    EXPECT_EQ(Requests(mark), (std::vector<std::string>{kCamera, kWrite}));
    RunFor(0.5);
    Answer(kWrite, PermissionOutcome::Granted);
    RunFor(0.5);
    EXPECT_TRUE(LeftForTheSplash(mark));
  }
}

}  // namespace
