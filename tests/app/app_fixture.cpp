/*
 * Prepares runs of the app against a local test service: standard answers first, then an engine
 * restart on the demo content and a load of the splash scene.
 */
#include "app/app_fixture.h"

namespace testing_support {

AppTest::AppTest() {
  service_.Set("/service/version.aspx", {200, R"({"Version": 17, "upDataURL": ""})"});
  service_.Set("/service/list.aspx", {200, TenBooks()});
}

std::string AppTest::TenBooks() {
  std::string s = "[";
  for (int i = 1; i <= 10; ++i)
    s += std::string(i > 1 ? "," : "") + R"({"Path": "/books/b)" + std::to_string(i) + R"(/", "use": true})";
  return s + "]";
}

void DemoRunTest::LaunchDemo(const std::string& serviceUrl, eng::RuntimePlatform platform, bool online) {
  AppSettings::serviceHost = serviceUrl;
  auto s = settings_;
  s.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  Restart(s);
  // The log, platform and reachability are set after the restart and before the splash scene
  // loads, so that its start-up already runs under them.
  engine().trace().SetLogEnabled(true);
  services().platform = platform;
  if (!online) services().SetReachability(eng::NetworkReachability::NotReachable);
  engine().LoadBuildList();
  eng::SceneManager::LoadScene("qv_b_eng_Splash");
}

void AppTest::Launch(eng::RuntimePlatform platform, bool online) { LaunchDemo(service_.url(), platform, online); }

}  // namespace testing_support
