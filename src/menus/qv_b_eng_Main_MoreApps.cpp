// The main menu's popup of the maker's sibling apps: an entry opens its app when it is
// installed, else its store page (Android directly, iOS after a native popup).
#include "app/AppSettings.h"
#include "app/DataManager.h"
#include "menus/qv_b_eng_Main_ObjectManager.h"
#include "platform/native/iOSNativeFunction.h"
#include "platform/services/apps.h"
#include "platform/services/services.h"

namespace {
// Throws on an unknown key instead of returning an empty text. The result refers into the table,
// so it lasts only as long as that entry.
const std::string& Lookup(const std::map<std::string, std::string>& table, const std::string& key) {
  auto it = table.find(key);
  if (it == table.end()) throw eng::BadInput("no sibling app with the key \"" + key + "\"");
  return it->second;
}

// Unlike Lookup this accepts a key without a store id; the path then ends in "id".
std::string StorePage(const std::string& key) {
  auto it = AppSettings::iosStoreIds.find(key);
  return AppSettings::iosStoreHost + "/kr/app/id" + (it == AppSettings::iosStoreIds.end() ? "" : it->second);
}
}  // namespace

// The tables share one set of keys, and OpenMoreApp throws when the one it needs lacks the key, so
// a new app needs an entry in each of the three literal tables.
void qv_b_eng_Main_ObjectManager::MakeMoreAppTables() {
  iOSAppNameDic = {
      {"math", "핌보 수학"}, {"korean", "핌보 한글"}, {"english", "핌보 영어"}, {"myunghwa", "핌보 명화"}};
  packageNameDic = {{"math", "com.torvane.pimbomath"},
                    {"korean", "com.torvane.pimbokorean"},
                    {"english", "com.torvane.pimboenglish"},
                    {"myunghwa", "media.torvane.myunghwa3"}};
  iOSSchemeDic = {{"math", "torvanepimbomath://"},
                  {"korean", "torvanepimbokorean://"},
                  {"english", "torvanepimboenglish://"},
                  {"myunghwa", "torvanepimbomyunghwa://"}};
  iOSMarketURLDic.clear();
  // Runs last because the store pages are derived from the keys of iOSAppNameDic.
  for (const auto& [key, name] : iOSAppNameDic) iOSMarketURLDic[key] = StorePage(key);
}

void qv_b_eng_Main_ObjectManager::MoreAppsPopup_OnOff(bool _bool) {
  eng::Ref<qv_b_eng_Main_ObjectManager> self(this);
  TouchSndFn([self, _bool] { self->moreApps_Popup->SetActive(_bool); });
}

void qv_b_eng_Main_ObjectManager::MoreAppCheck(std::string strKeyType) {
  if (!DataManager::current) return;
  // A key the tables lack is a wrong binding: it ends here, before the click.
  Lookup(packageNameDic, strKeyType);
  eng::Ref<qv_b_eng_Main_ObjectManager> self(this);
  // The key is captured by value, so the action does not depend on this call's parameter still
  // being there.
  TouchSndFn([self, strKeyType] { self->OpenMoreApp(strKeyType); });
}

void qv_b_eng_Main_ObjectManager::OpenMoreApp(const std::string& strKeyType) {
  switch (eng::Application::platform()) {
    case eng::RuntimePlatform::Android: {
      const std::string& package = Lookup(packageNameDic, strKeyType);
      const std::string market = "market://details?id=" + package;
      // An installed package is started, and StartApp gets a callback that opens the same store
      // page; a package that is not installed goes straight to that page.
      if (!eng::AndroidApps::IsAppInstalled(package))
        eng::Application::OpenURL(market);
      else
        eng::AndroidApps::StartApp(package, false, [market] { eng::Application::OpenURL(market); });
      break;
    }
    case eng::RuntimePlatform::IPhonePlayer: {
      // Both popups carry the "english" entry as their title, whichever app was pressed; only the
      // message of the first one names the pressed app.
      const std::string& title = Lookup(iOSAppNameDic, "english");
      const std::string& scheme = Lookup(iOSSchemeDic, strKeyType);
      if (eng::iOSNativeFunction::isAppInstalled(scheme)) {
        // Labels and actions pair up by position: the first button cancels and has no action, the
        // second confirms. The lambda holds its own copy of the scheme, so it does not refer into
        // the table.
        eng::NativePopup::Show(
            title, Lookup(iOSAppNameDic, strKeyType) + "앱으로 이동합니다.\n이동하시겠습니까?",
            {"취소", "확인"}, {nullptr, [scheme] { eng::iOSNativeFunction::openURL(scheme); }}, nullptr);
      } else {
        const std::string page = Lookup(iOSMarketURLDic, strKeyType);
        eng::NativePopup::Show(title, "앱스토어로 이동됩니다.\n이동하시겠습니까?", {"취소", "확인"},
                               {nullptr, [page] { eng::iOSNativeFunction::openURL(page); }}, nullptr);
      }
      break;
    }
    // On other platforms an entry plays its click and opens nothing.
    case eng::RuntimePlatform::Other:
      break;
  }
}
