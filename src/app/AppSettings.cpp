#include "app/AppSettings.h"

std::string AppSettings::serviceHost = "https://app-service.invalid";
std::string AppSettings::earlyBookPath = "/early/book01/";
int AppSettings::androidAppId = 1017;
int AppSettings::iphoneAppId = 1018;
std::string AppSettings::androidPackageId = "com.qvbeng.picturebook";
std::string AppSettings::iphoneStorePage = "https://ios-store.invalid/app/qv-b-eng";
