/*
 * Opens one book as a chain from Awake: the folder comes from DataManager::partNum,
 * ContentsChecking tests it and starts the LoadAssetBundle routine, and that routine passes the
 * new instance to SetScene. A failure at any of these steps ends in OpenFailed and, through it,
 * BackToShelf. currentGameObject holds the one placed object, which the next SetScene destroys.
 * The folder paths are members filled on the way, so the order of the steps matters.
 */
#include "content/Scene_Controll.h"

#include <cstdio>

#include "app/DataManager.h"
#include "content/BookFolder.h"
#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "platform/assets/bundle.h"
#include "platform/assets/loader.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "platform/services/services.h"

using eng::Debug;

namespace {
const auto kRegistered = eng::Register<Scene_Controll>("Scene_Controll")
                             .Field("Slider", &Scene_Controll::Slider)
                             .Field("loadingCam", &Scene_Controll::loadingCam);

constexpr const char* kDataFolder = "Data";
constexpr const char* kInfoFile = "AssetBundleInfo.txt";

// Up to seven significant digits without trailing zeros: 0.5 gives "0.5" and 1 gives "1".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}
}  // namespace

void Scene_Controll::Awake() {
  // Comes first because ContentsChecking builds its paths from bookFolder.
  bookFolder = BookFolder::Number(DataManager::partNum);
  if (!ContentsChecking(DataManager::current->GetCurrentSceneName() + bundleTxt)) OpenFailed();
}

void Scene_Controll::Start() { Slider->SetValue(0.f); }

// True means only that the files are there and the routine was started; the routine reports its
// own later failures. After false nothing was started, and the caller has to call OpenFailed.
bool Scene_Controll::ContentsChecking(const std::string& bundleName) {
  assetFullFolder = eng::Application::persistentDataPath() + "/" + kDataFolder + "/" + bookFolder;
  if (!eng::Directory::Exists(assetFullFolder)) return false;
  // An update killed in the middle of its move-in is finished before the book is read.
  BookFolder::Tidy(assetFullFolder);
  iniFile = assetFullFolder + "/" + kInfoFile;
  // Needed before Load, which returns true for a missing file and would let the check go on with
  // an empty ini.
  if (!eng::File::Exists(iniFile)) return false;
  // Load puts the persistent data folder in front itself, so it gets this relative path and not
  // iniFile.
  std::string below = std::string(kDataFolder) + "/" + bookFolder + "/" + kInfoFile;
  Debug::Log("iniPath : " + below);
  IniFile ini;
  // One that cannot be read (too large, say) is a damaged copy, not a book without bundles.
  if (!ini.Load(below)) return false;
  assetBundleNames = BookInfoFile::ReadBundleNames(ini);
  for (const std::string& name : assetBundleNames) {
    // A name that leaves the folder could be satisfied by files that are not the book's.
    std::string why;
    if (!BookFolder::IsSafeBundleName(name, &why)) {
      Debug::Log("unsafe bundle name \"" + name + "\": " + why);
      Debug::Log("경로 체크 실패 : " + assetFullFolder);
      return false;
    }
    contentFile = assetFullFolder + "/" + name;
    if (!eng::File::Exists(contentFile)) {
      Debug::Log("경로 체크 실패 : " + assetFullFolder);
      return false;
    }
  }
  StartCoroutine("LoadAssetBundle", LoadAssetBundle(bundleName));
  return true;
}

// bundleName is taken by value because the routine outlives the call that starts it, and Awake
// passes a temporary string.
eng::Routine Scene_Controll::LoadAssetBundle(std::string bundleName) {
  auto bundle = eng::AssetBundle::LoadFromFile(assetFullFolder + "/" + bundleName);
  if (!bundle) {
    Debug::Log("Failed to load AssetBundle!");
    co_await eng::NextFrame();
    OpenFailed();
    co_return;
  }
  std::string objectName = DataManager::current->GetCurrentSceneName();
  auto request = bundle->LoadAssetAsync(objectName);
  while (!request->isDone()) {
    Debug::Log("Asset:" + Num(request->progress()));
    Slider->SetValue(request->progress());
    co_await eng::EndOfFrame();
  }
  co_await eng::NextFrame();
  co_await eng::EndOfFrame();
  auto loaded = request->asset();
  co_await eng::NextFrame();
  // Stays null both when the bundle lacks the object and when Guard stops a failing Instantiate,
  // so one test below covers both.
  eng::GameObject* book = nullptr;
  eng::Engine& engine = eng::Engine::Current();
  if (!loaded) {
    engine.ReportError("Scene_Controll.LoadAssetBundle",
                       "the bundle " + bundleName + " holds no object '" + objectName + "'");
  } else {
    // A book whose content names what this app does not know is as unreadable as a bad file.
    engine.Guard("Scene_Controll.LoadAssetBundle", [&] { book = eng::Instantiate(*loaded); });
  }
  if (!book) {
    bundle->Unload(false);
    OpenFailed();
    co_return;
  }
  SetScene(book);
  // Released only after the instance has been made from the bundle's asset and placed.
  bundle->Unload(false);
  co_await eng::NextFrame();
}

void Scene_Controll::OpenFailed() {
  Debug::Log("Error :" + std::string(kCannotOpen));
  auto p = eng::Application::platform();
  if (p != eng::RuntimePlatform::Android && p != eng::RuntimePlatform::IPhonePlayer) {
    BackToShelf();
    return;
  }
  eng::Ref<Scene_Controll> self(this);
  auto back = [self] { self->BackToShelf(); };
  eng::NativePopup::Show(DataManager::APP_NAME, kCannotOpen, {"확인"}, {back}, back);
}

void Scene_Controll::BackToShelf() {
  DataManager& dm = *DataManager::current;
  // Book 3 is entry 2. A partNum of 0 wraps to a huge index, which fails the size tests, so the
  // lists stay untouched and only the scene change happens.
  const size_t book = static_cast<size_t>(DataManager::partNum - 1);
  if (book < dm.bookDownLoadList.size() && book < dm.bookVersionList.size()) {
    // With the flag at 0, MinimalBookItem::Start no longer chooses Play, so a book in use offers
    // its download button again.
    dm.bookDownLoadList[book] = 0;
    dm.bookVersionList[book] = 0;
    eng::SaveHelper::SaveIntArray("bookDownLoad", dm.bookDownLoadList);
    eng::SaveHelper::SaveIntArray("bookVersion", dm.bookVersionList);
    eng::PlayerPrefs::Save();
  }
  dm.nextSceneName = dm.projectFolder + "_sub1_Menu";
  dm.GoToLoad(dm.projectFolder + "_Loading");
}

// The parent is set first, so that the position and scale given afterwards are the ones that hold
// under it.
void Scene_Controll::Place(eng::GameObject* obj) {
  currentGameObject = eng::Ref<eng::GameObject>(obj);
  obj->transform().SetParent(&transform());
  obj->transform().SetPosition({0, 0, 0});
  obj->transform().localScale = {1, 1, 1};
}

void Scene_Controll::SetScene(eng::GameObject* obj) {
  loadingCam->SetActive(true);
  // The old object goes before Place, which overwrites currentGameObject, the reference used here
  // to destroy it.
  if (currentGameObject) {
    eng::Destroy(currentGameObject);
    currentGameObject = nullptr;
  }
  Place(obj);
  loadingCam->SetActive(false);
  if (DataManager::current) DataManager::current->SetDupgePopupVisible(false);
}

void Scene_Controll::SetScene(const std::string& _str) {
  Debug::Log("여기 탐!!!! " + _str);
  loadingCam->SetActive(true);
  if (currentGameObject) {
    eng::Destroy(currentGameObject);
    currentGameObject = nullptr;
  }
  std::string prefix = DataManager::current ? DataManager::current->projectFolder : std::string("qv_b_eng");
  // With prefix "p", bookFolder "x" and _str "a" this is "p_x/a", read from "resources/p_x/a.json"
  // below the content root.
  std::string resource = prefix + "_" + bookFolder + "/" + _str;
  auto prefab = eng::Prefab::FromFile(eng::Engine::Current().settings().contentRoot + "/resources/" +
                                      resource + ".json");
  Place(eng::Instantiate(*prefab, eng::Vec3{0, 0, 0}, nullptr));
  loadingCam->SetActive(false);
  if (DataManager::current) DataManager::current->SetDupgePopupVisible(false);
}
