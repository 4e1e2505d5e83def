#include "app/AppSettings.h"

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
