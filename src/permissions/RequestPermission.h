#pragma once
// The app's first scene: asks for the permissions the scene lists, one at a time, with an
// explanation popup, a second try after a denial and a way to the app's settings page for a
// permission refused for good; then loads build index 1, the splash. On the very first run it
// erases the preference store before anything reads it.
//
// PermissionItem is one row of the explanation popup; PermissionScale shrinks its parent object
// on very elongated screens.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/ui/graphic.h"

enum class PermissionType : int32_t { Write = 0, Camera = 1, Location = 2, Mic = 3, Bluetooth = 4 };
enum class PermissionAskType : int32_t { Unlimite = 0, OneMoreAsk = 1 };

class PermissionItem : public eng::Component {
 public:
  eng::Ref<eng::Image> m_IconImage;
  eng::Ref<eng::Text> m_Content;

  void Setting(std::shared_ptr<const eng::Sprite> sprite, const std::string& str);
};

class RequestPermission : public eng::Component {
 public:
  // ---- set in the scene ----
  PermissionAskType mPermissionAskType = PermissionAskType::Unlimite;
  std::vector<PermissionType> _AndroidPermissionType;
  std::vector<std::string> _AndroidTitleText;
  std::vector<std::string> _AndroidContentText;
  std::vector<PermissionType> _IosPermissionType;
  std::vector<std::string> _IosTitleText;
  std::vector<std::string> _IosContentText;
  eng::Ref<eng::GameObject> LandscapePopup;
  eng::Ref<eng::GameObject> PortraitPopup;
  std::vector<eng::Ref<PermissionItem>> m_LandscapeItems;
  std::vector<eng::Ref<PermissionItem>> m_PortraitItems;
  std::vector<eng::Ref<eng::GameObject>> LandscapeHowToContents;
  std::vector<eng::Ref<eng::GameObject>> PortraitHowToContents;
  std::vector<std::shared_ptr<const eng::Sprite>> m_IconSprite;

  // ---- kept by the flow ----
  std::vector<PermissionType> mPermissionType;
  std::vector<std::string> m_TitleText;
  std::vector<std::string> m_ContentText;
  std::vector<std::string> WantedPermissions;
  int32_t wantedPermissions_Count = 0;
  bool first_Check = true;
  bool on_PermissionSetting = false;
  std::vector<bool> m_IsCheckOneAsk;

  // The Android name of a permission type; empty for a type without one.
  static std::string AndroidName(PermissionType type);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The explanation popup's confirm button: asks again from the first permission.
  void On_Check_Button();
  void NextStage();

  void CallPermission();
  void RequestPermission_Check();
  void PermissionSetting();
  void OnApplicationFocus(bool focus);

 private:
  bool AllGranted() const;
  void OnGranted();
  void OnDenied();
  void OnDeniedAndDontAskAgain();
  int focusListener_ = 0;
  // The settings page took the focus; the check runs again once the app is back.
  bool checkOnReturn_ = false;
};

class PermissionScale : public eng::Component {
 public:
  eng::Ref<eng::GameObject> objSceneParent;

  void Start() override;
  void Update() override;

  // The uniform scale for a screen, or none (0) when the screen is not elongated.
  static float ScaleFor(int width, int height);
};
