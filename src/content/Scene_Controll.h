#pragma once
// The container scene: checks the book's content folder, loads the book's bundle, places a new
// instance of the book object under itself and takes the transition cover off. A book that
// cannot be opened (a file missing, a bundle unreadable or without the book) is reported in a
// popup whose confirm takes the child back to the shelf, the book to be downloaded again.
#include <string>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"
#include "platform/ui/selectable.h"

class Scene_Controll : public eng::Component {
 public:
  eng::Ref<eng::Slider> Slider;
  eng::Ref<eng::GameObject> loadingCam;
  eng::Ref<eng::GameObject> currentGameObject;
  std::vector<std::string> assetBundleNames;
  std::string assetFullFolder = "Data";
  std::string bookFolder;
  std::string iniFile;
  std::string contentFile;
  std::string bundleTxt = ".bundle";

  void Awake() override;
  void Start() override;

  bool ContentsChecking(const std::string& bundleName);
  eng::Routine LoadAssetBundle(std::string bundleName);
  // Places a book object (an instance made for it).
  void SetScene(eng::GameObject* obj);
  // Places an instance of an object template of the app's own resources: the content folder's
  // "resources/" + the project prefix + "_" + the book number + "/" + _str + ".json".
  void SetScene(const std::string& _str);

  static constexpr const char* kCannotOpen = "책을 열 수 없습니다.\n다시 다운로드하여 주십시요.";

 private:
  void Place(eng::GameObject* obj);
  // The popup on phones; elsewhere its confirm at once.
  void OpenFailed();
  // Clears the book's downloaded flag and version, saves them, and goes back to the shelf.
  void BackToShelf();
};
