#pragma once
// The main menu: four characters over four buttons (book shelf, chants, songs, title song). A
// press plays the click, lights the button and plays the character's "play_1"; when that has
// played once the menu changes scene, once. Also the exit popup from the close button and the
// popup of the maker's sibling apps (qv_b_eng_Main_MoreApps.cpp).
// qv_b_eng_Main_SkewLoop sways a decoration through its material's "_HorizontalSkew".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/MenuController.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/material.h"
#include "platform/ui/selectable.h"

class qv_b_eng_Main_ObjectManager : public MenuController {
 public:
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> firstClip;
  eng::Ref<eng::GameObject> btn_group;
  eng::Ref<eng::GameObject> popLight_group;
  eng::Ref<eng::GameObject> moreApps_Popup;

  std::vector<eng::Ref<eng::Button>> btnList;
  std::vector<eng::Ref<eng::GameObject>> popLightList;
  int selectNum = -1;
  bool isIdle2 = false;

  // The sibling apps by app key ("math", "korean", "english" for this app, "myunghwa").
  std::map<std::string, std::string> iOSAppNameDic;
  std::map<std::string, std::string> packageNameDic;
  std::map<std::string, std::string> iOSSchemeDic;
  std::map<std::string, std::string> iOSMarketURLDic;

  qv_b_eng_Main_ObjectManager();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Bound to the four buttons with 1 to 4.
  void GoToMunje(int _num);
  void CloseBtn_Fn();
  // The sibling-app popup: its open and close buttons, and its entries with their app key.
  void MoreAppsPopup_OnOff(bool _bool);
  void MoreAppCheck(std::string strKeyType);
  // The stop-play handler of every character clip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& _Clip);

  eng::Routine InitSoundPlay();
  // The scene change without the app-state object.
  eng::Routine Load(std::string scene);

 private:
  void ChangeScene();
  void MakeMoreAppTables();
  void OpenMoreApp(const std::string& strKeyType);
  std::vector<std::pair<eng::Ref<eng::FrameAnimationPlayer>, int>> clipListeners_;
};

class qv_b_eng_Main_SkewLoop : public eng::Component {
 public:
  std::shared_ptr<eng::Material> mat;

  void Start() override;
};
