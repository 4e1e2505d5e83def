/*
 * Start asks for one fixed bundle through ContentsChecking, which tests the files on disk and then
 * starts the Load coroutine. Load fills subBundleObjects, the list that SubObject_Show switches
 * through, so a show request made before the load has finished finds few or no objects. The static
 * assetLoad gives other code access to the component that woke last.
 */
#include "behaviours/AssetBundleLoad.h"

#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "platform/assets/bundle.h"
#include "platform/assets/registry.h"
#include "platform/render/renderer.h"
#include "platform/services/files.h"
#include "platform/services/services.h"

using eng::Debug;

eng::Ref<AssetBundleLoad> AssetBundleLoad::assetLoad;

namespace {
const auto kRegistered = eng::Register<AssetBundleLoad>("AssetBundleLoad")
                             .Field("bookFolder", &AssetBundleLoad::bookFolder)
                             .Field("subBundleNames", &AssetBundleLoad::subBundleNames)
                             .Field("contentObject", &AssetBundleLoad::contentObject)
                             .Method("SubObject_Show", &AssetBundleLoad::SubObject_Show);
// The comma expression registers the callback during static initialization and leaves true as the
// value. The callback empties assetLoad, so a new run does not begin with the previous run's
// component.
const bool kReset = (eng::Engine::OnNewRun([] { AssetBundleLoad::assetLoad = nullptr; }), true);

constexpr const char* kFileScheme = "file://";
}  // namespace

void AssetBundleLoad::Awake() { assetLoad = eng::Ref<AssetBundleLoad>(this); }

void AssetBundleLoad::Start() { ContentsChecking("book01.bundle"); }

// A button that does nothing.
void AssetBundleLoad::OnGUI() { eng::GUI::Button({200, 0, 180, 50}, "에셋로드"); }

bool AssetBundleLoad::ContentsChecking(const std::string& bundleName) {
  const std::string folder = eng::Application::persistentDataPath() + "/Data/" + bookFolder;
  const std::string info = std::string("Data") + "/" + bookFolder + "/" + BookInfoFile::kFileName;
  // The existence test uses the full path below the persistent data folder, while IniFile is given
  // the path that starts at "Data".
  if (!eng::Directory::Exists(folder) || !eng::File::Exists(folder + "/" + BookInfoFile::kFileName))
    return false;
  Debug::Log("iniPath : " + info);
  IniFile ini(info);
  // The first listed file that is absent ends the check before anything is loaded. The requested
  // bundle is not tested by itself: if the list does not name it, the result can be true and Load
  // then logs the error.
  for (const std::string& name : BookInfoFile::ReadBundleNames(ini)) {
    Debug::Log("파일명 : " + name);
    if (!eng::File::Exists(folder + "/" + name)) {
      Debug::Log("경로 체크 실패 : " + folder);
      return false;
    }
  }
  const std::string url = kFileScheme + folder + "/" + bundleName;
  Debug::Log("AssetBundle Path:" + url);
  Debug::Log("에셋번들 경로 : " + url);
  Debug::Log("StartLoading!");
  StartCoroutine("Load", Load(url));
  return true;
}

eng::Routine AssetBundleLoad::Load(std::string url) {
  // A file address is answered on a later frame, as a request is.
  co_await eng::NextFrame();
  std::string error;
  std::shared_ptr<eng::AssetBundle> bundle =
      eng::AssetBundle::LoadFromFile(url.substr(std::string(kFileScheme).size()), &error);
  if (!bundle) {
    Log(LogType::Error, "다운로드 오류 : " + error);
    co_return;
  }
  for (const std::string& name : subBundleNames) {
    Debug::Log("SubBundleNames:" + name);
    std::shared_ptr<const eng::Prefab> asset = bundle->LoadAsset(name);
    if (!asset) throw eng::MissingObject("no object " + name + " in the bundle " + bundle->name());
    eng::GameObject* obj = eng::Instantiate(*asset, &contentObject->transform());
    obj->SetActive(false);
    // Cuts the name at its first bracket, so "Page(Clone)" becomes "Page"; a name without one
    // stays whole. SubObject_Show compares whole names and would miss an instance that kept such a
    // suffix.
    obj->name = obj->name.substr(0, obj->name.find('('));
    subBundleObjects.emplace_back(obj);
  }
  bundle->Unload(false);
}

// Hides all objects before showing the match, so an unknown name leaves none visible, and objects
// sharing a name come up together. Entries whose object is gone are skipped.
void AssetBundleLoad::SubObject_Show(const std::string& name) {
  for (auto& obj : subBundleObjects)
    if (eng::GameObject* g = obj.get()) g->SetActive(false);
  for (auto& obj : subBundleObjects)
    if (eng::GameObject* g = obj.get(); g && g->name == name) g->SetActive(true);
}

void AssetBundleLoad::ShaderRefresh(eng::GameObject& obj) {
  for (auto& renderer : obj.GetComponentsInChildren<eng::Renderer>(true))
    if (auto& material = renderer->material; material && material->shader)
      material->shader = eng::Shader::Find(material->shader->name);
}

void AssetBundleLoad::Log(LogType logType, const std::string& text) {
  switch (logType) {
    case LogType::Error:
      Debug::LogError(text);
      break;
    case LogType::Warning:
      Debug::LogWarning(text);
      break;
    case LogType::Info:
      Debug::Log(text);
      break;
  }
}
