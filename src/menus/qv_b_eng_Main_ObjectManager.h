#pragma once
// The main menu: four characters over four buttons (book shelf, chants, songs, title song). A
// press plays the click, lights the button and plays the character's "play_1"; when that has
// played once the menu changes scene, once. Also the exit popup from the close button.
// qv_b_eng_Main_SkewLoop sways a decoration through its material's "_HorizontalSkew".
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

  qv_b_eng_Main_ObjectManager();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Bound to the four buttons with 1 to 4.
  void GoToMunje(int _num);
  void CloseBtn_Fn();
  // The stop-play handler of every character clip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& _Clip);

  eng::Routine InitSoundPlay();
  // The scene change without the app-state object.
  eng::Routine Load(std::string scene);

 private:
  void ChangeScene();
  std::vector<std::pair<eng::Ref<eng::FrameAnimationPlayer>, int>> clipListeners_;
};

class qv_b_eng_Main_SkewLoop : public eng::Component {
 public:
  std::shared_ptr<eng::Material> mat;

  void Start() override;
};
