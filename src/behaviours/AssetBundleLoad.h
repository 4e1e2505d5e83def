#pragma once
// Loads a downloaded bundle from the book's folder in the persistent data folder: it checks that
// every file the folder's "AssetBundleInfo.txt" lists is there, loads the bundle, and keeps an
// inactive instance of each of its objects named in subBundleNames below contentObject, one of
// which SubObject_Show brings up. It reports only in the debug log.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"
#include "platform/ui/gui.h"

enum class LogType { Error, Warning, Info };

class AssetBundleLoad final : public eng::Component, public eng::GuiHandler {
 public:
  static eng::Ref<AssetBundleLoad> assetLoad;

  std::string bookFolder;  // below "Data/"
  std::vector<std::string> subBundleNames;
  eng::Ref<eng::GameObject> contentObject;
  std::vector<eng::Ref<eng::GameObject>> subBundleObjects;

  void Awake() override;
  void OnEnable() override { eng::GuiSystem::Enlist(*this); }
  void Start() override;
  void OnGUI() override;

  // True when the folder holds its info file and every file listed there; the load then starts.
  bool ContentsChecking(const std::string& bundleName);
  void SubObject_Show(const std::string& name);
  // Sets every material's shader below the object (inactive ones too) to the one found by its name.
  static void ShaderRefresh(eng::GameObject& obj);
  static void Log(LogType logType, const std::string& text);

 private:
  eng::Routine Load(std::string url);
};
