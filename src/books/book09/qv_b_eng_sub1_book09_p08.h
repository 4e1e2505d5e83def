#pragma once
// Book 09, page 8, the last: two opening lines with the coat button open; the coat dresses
// the child, two more lines lead to the play scene, and then the book ends (the back button's
// star) with the snow button open. The snow plays its big snow once per press, as often as
// the child likes.
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book09_p08 : public BookPage {
 public:
  eng::Ref<eng::GameObject> flash_group;
  std::vector<eng::Ref<eng::GameObject>> flashList;       // 0: the coat scene, 1: the play scene
  eng::Ref<EffectYoYo_Sprite> second_blink;               // optional
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> clip;  // 0: the coat, 1: the snow button's
  std::vector<eng::Ref<eng::Button>> touchBtn;            // 0: the coat, 1: the snow
  eng::Ref<eng::FrameAnimationPlayer> largeSnow_clip;

  void Awake() override;
  // The coat button.
  void SecondBtnClickFn();
  // The snow button.
  void ThirdBtnClickFn();
  // Pass-end callbacks on clip 1 and on the big snow.
  void ThirdClip_Callback(eng::FrameAnimationPlayer& _Clip);
  void LargeSnowClip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  void ShowScene(size_t scene);
  void OpeningSecondLine();
  void PlayScene();
  void SnowOpen();
};
