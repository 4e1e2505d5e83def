#pragma once
// The app on the demo content, pointed at a loopback test service.
#include "app/AppSettings.h"
#include "app/DataManager.h"
#include "support/fixture.h"
#include "support/test_service.h"

namespace testing_support {

// A run of the app on the demo content, its service host pointed at a test server.
class DemoRunTest : public EngineTest {
 protected:
  // Restarts the engine at the splash scene, with the debug log in the trace.
  void LaunchDemo(const std::string& serviceUrl, eng::RuntimePlatform platform, bool online);
};

class AppTest : public DemoRunTest {
 protected:
  // Standard answers of the service: no update, ten enabled books.
  AppTest();
  // Starts a run on the demo content at the splash scene.
  void Launch(eng::RuntimePlatform platform = eng::RuntimePlatform::Android, bool online = true);
  DataManager& dm() { return *DataManager::current; }

  static std::string TenBooks();
  TestService service_;
};

}  // namespace testing_support
