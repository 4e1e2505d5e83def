#pragma once
// The permission scenes on the demo content, offline, so that the splash goes straight on to
// the intro. The device (platform, screen, granted permissions) is set before the scene loads.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "platform/services/permissions.h"
#include "support/fixture.h"

namespace testing_support {

inline const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
inline const std::string kCamera = "android.permission.CAMERA";

class PermissionSceneTest : public EngineTest {
 protected:
  eng::RuntimePlatform platform_ = eng::RuntimePlatform::Android;
  int width_ = 1280, height_ = 720;
  eng::ScreenOrientation orientation_ = eng::ScreenOrientation::LandscapeLeft;
  std::vector<std::string> granted_;

  void Open(const std::string& scene) {
    auto s = settings_;
    s.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
    Restart(s);
    engine().trace().SetLogEnabled(true);
    services().platform = platform_;
    services().screenWidth = width_;
    services().screenHeight = height_;
    services().orientation = orientation_;
    services().applicationIdentifier = "com.torvane.pimboenglish";
    services().SetReachability(eng::NetworkReachability::NotReachable);
    services().permissions().grantedByDefault = false;
    for (const std::string& name : granted_) services().permissions().SetGranted(name, true);
    engine().LoadBuildList();
    eng::SceneManager::LoadScene(scene);
  }
  // The system's answer to the pending request, and a frame for it to arrive.
  void Answer(const std::string& name, eng::PermissionOutcome outcome) {
    std::string error;
    ASSERT_TRUE(services().permissions().Answer(name, outcome, error)) << error;
    Step();
  }
  void Tap(const std::string& path) {
    engine().system<eng::InputSystem>().Tap(eng::ScreenCenterOf(Obj(path)));
    Step(2);
  }
  void Popup(const std::string& button) {
    ASSERT_TRUE(button == "dismiss" ? services().DismissPopup() : services().AnswerPopup(button)) << button;
    Step();
  }
  // The permission requests written since the mark, by name.
  std::vector<std::string> Requests(size_t from) const {
    std::vector<std::string> out;
    for (auto& e : EventsOf({"permission.request"}, from)) out.push_back(e.substr(e.find(' ') + 1));
    return out;
  }
  std::string Scene() const { return eng::SceneManager::GetActiveScene()->name(); }
  bool LeftForTheSplash(size_t from = 0) const { return HasEvent("^scene qv_b_eng_Splash$", from); }
  // An object of the scene by its path, active or not.
  eng::GameObject& Node(const std::string& path) {
    const size_t slash = path.find('/');
    return Obj(path.substr(0, slash)).transform().Find(path.substr(slash + 1))->gameObject();
  }
};

}  // namespace testing_support
