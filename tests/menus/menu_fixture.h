#pragma once
// The menu screens on the demo content: with the app-state object of a start without network,
// or alone, as a scene started directly.
#include <regex>
#include <string>

#include "app/app_fixture.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"

namespace testing_support {

class MenuTest : public AppTest {
 protected:
  void OpenWithApp(const std::string& scene) {
    Launch(eng::RuntimePlatform::Android, false);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    eng::SceneManager::LoadScene(scene);
  }
  void OpenAlone(const std::string& scene) {
    auto s = settings_;
    s.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
    Restart(s);
    engine().trace().SetLogEnabled(true);
    engine().LoadBuildList();
    eng::SceneManager::LoadScene(scene);
  }
  // A press and release at the centre of an object, as a finger does it.
  void Tap(const std::string& path) {
    engine().system<eng::InputSystem>().Tap(eng::ScreenCenterOf(Obj(path)));
    Step(2);
  }
  int Count(const std::string& pattern, size_t from = 0) const {
    std::regex re(pattern, std::regex::extended);
    int n = 0;
    for (auto& e : Events(from))
      if (std::regex_search(e, re)) ++n;
    return n;
  }
};

}  // namespace testing_support
