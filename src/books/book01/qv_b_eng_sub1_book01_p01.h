#pragma once
// Book 01, pages 1 to 4: a parent asks, the child answers, the child touches the pulsing
// object, the picture changes to its after state with the child's favourite thing, a word
// sound and a last line play, and the page lights the right arrow's star. Page 5 (the last)
// differs only in its character's touch animation and its ending.
#include <string>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book01_p01 : public BookPage {
 public:
  eng::Ref<eng::GameObject> BG_group;
  std::vector<eng::Ref<eng::GameObject>> BGList;  // 0: before the touch, 1: after it
  eng::Ref<eng::GameObject> Flash_Group;
  std::vector<eng::Ref<eng::GameObject>> FlashList;
  eng::Ref<eng::GameObject> Image_group;
  std::vector<eng::Ref<eng::GameObject>> ImageList;
  eng::Ref<eng::FrameAnimationPlayer> firstClip;
  eng::Ref<EffectYoYo_Sprite> blink;  // optional
  eng::Ref<eng::Button> touchBtn;

  void Awake() override;
  // The touch, bound to touchBtn's press; taken once per run (the button turns itself off).
  void CollectFn();

 protected:
  void StartState() override;
  void Opening() override;
  // The sequence the character plays from the touch on.
  virtual std::string TouchSequence() const { return "idle_2"; }
  // After the last line: the go-on signal.
  virtual void Ending();

 private:
  // The steps of the narration chain, each run after the previous line's clip.
  void SecondLine();
  void LinesDone();
  void AfterState();
  void LastLine();
  void ShowPicture(size_t index);
};
