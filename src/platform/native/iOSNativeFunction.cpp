/*
 * Both calls act only when the platform is IPhonePlayer; elsewhere the short-circuit in
 * isAppInstalled answers false without touching the engine's services.
 */
#include "platform/native/iOSNativeFunction.h"

#include "platform/core/engine.h"
#include "platform/services/apps.h"
#include "platform/services/services.h"

namespace eng {

namespace {
bool OnIPhone() { return Application::platform() == RuntimePlatform::IPhonePlayer; }
}  // namespace

bool iOSNativeFunction::isAppInstalled(const std::string& strScheme) {
  return OnIPhone() && Engine::Current().services().apps().IsSchemeInstalled(strScheme);
}

void iOSNativeFunction::openURL(const std::string& strURL) {
  if (OnIPhone()) Application::OpenURL(strURL);
}

}  // namespace eng
