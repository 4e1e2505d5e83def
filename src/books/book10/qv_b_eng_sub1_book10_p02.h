#pragma once
// Book 10, pages 2 to 6: "Where is my ball?" The hiding place pulses from the first line on;
// pressing it opens it (scene 1, its animation), names what is there and lights the right
// arrow's star. Pages 2 to 5 find an animal, whose sound follows the line, and show the answer
// text when the opening animation's pass ends; page 6 finds the ball: the answer text at once,
// and the ball's sound 3 s after the press, before or after the star.
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book10_p02 : public BookPage {
 public:
  eng::Ref<eng::GameObject> flash_group;
  std::vector<eng::Ref<eng::GameObject>> flashList;  // 0 until the press, 1 after it
  eng::Ref<eng::GameObject> text_group;
  std::vector<eng::Ref<eng::GameObject>> textList;  // 0: the question, 1: the answer
  eng::Ref<EffectYoYo_Sprite> blink;                // optional
  eng::Ref<eng::Button> touchBtn;
  eng::Ref<eng::FrameAnimationPlayer> clip;  // "idle_1", then "play_1" and "idle_2" from the press

  void Awake() override;
  // Bound to touchBtn's click; taken once per run.
  void TouchBtnClickFn();
  // The pass-end callback on clip.
  void Clip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  // The last page of the hiding places: the ball is there.
  bool BallPage() const { return pageNum == 5; }
  // Scene 0 and text 0 shown, the others hidden: when the page is created and at its start.
  void ShowStart();
  void ShowScene(int k);
  void ShowText(int k, bool shown);
  void SecondLine();
  void AnimalSound();
  void Found();
  void BallSound();
};
