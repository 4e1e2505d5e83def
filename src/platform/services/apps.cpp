/*
 * Checks app starts against the sets of installed and unlaunchable packages and writes the
 * successful ones to the trace, with static functions that reach the current engine's instance.
 */
#include "platform/services/apps.h"

#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace eng {

AppsSystem::AppsSystem(Engine& engine) : engine_(engine) {}

bool AppsSystem::Start(const std::string& packageId) {
  if (!IsPackageInstalled(packageId) || unlaunchable.count(packageId)) return false;
  engine_.trace().Write("app.start", packageId);
  return true;
}

namespace {
AppsSystem& A() { return Engine::Current().services().apps(); }
}  // namespace

bool AndroidApps::IsAppInstalled(const std::string& packageId) { return A().IsPackageInstalled(packageId); }

void AndroidApps::StartApp(const std::string& packageId, bool quitThisApp,
                           const std::function<void()>& onFail) {
  if (!A().Start(packageId)) {
    // A failed start leaves this app running, even when quitThisApp is set.
    if (onFail) onFail();
    return;
  }
  if (quitThisApp) Application::Quit();
}

}  // namespace eng
