/*
 * Holds the app's build settings as changeable statics and registers a hook that hands the product
 * name and version to the engine's services on every new run. The hook reads the settings when it
 * runs, so a changed name or version counts from the next run on.
 */
#include "app/AppSettings.h"

#include "platform/core/engine.h"
#include "platform/services/services.h"

std::string AppSettings::productName = "qv_b_eng";
int AppSettings::androidAppVersion = 17;
// AppRunner::Start replaces this. DataManager copies it when constructed, so a later change does
// not reach an existing instance.
std::string AppSettings::serviceHost = "https://app-service.invalid";
std::string AppSettings::earlyBookPath = "/early/book01/";
int AppSettings::androidAppId = 1017;
int AppSettings::iphoneAppId = 1018;
std::string AppSettings::androidPackageId = "com.torvane.pimboenglish";
std::string AppSettings::iphoneStorePage = "https://ios-store.invalid/app/qv-b-eng";
std::string AppSettings::iphoneUrlScheme = "torvanepimboenglish://";
std::string AppSettings::iosStoreHost = "https://ios-store.invalid";
std::map<std::string, std::string> AppSettings::iosStoreIds = {
    {"math", "1000000001"}, {"korean", "1000000002"}, {"english", "1000000003"}, {"myunghwa", "1000000004"}};

namespace {
// Every run names the build to the platform before its first request.
const bool kNamed = (eng::Engine::OnNewRun([] {
                       auto& services = eng::Engine::Current().services();
                       services.productName = AppSettings::productName;
                       services.version = std::to_string(AppSettings::androidAppVersion);
                     }),
                     true);
}  // namespace
