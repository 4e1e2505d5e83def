#pragma once
// Book 09, pages 1, 3 and 5: the weather question over its looping ambience; the press shows
// the weather ("play_1" once, then "idle_2") and the answer line leads to the go-on signal.
#include "behaviours/EffectYoYo.h"
#include "books/book09/TapPage.h"

class qv_b_eng_sub1_book09_p01 : public TapPage {
 public:
  eng::Ref<EffectYoYo> first_blink;  // optional

  // The press, bound to touchBtn.
  void FirstBtnClickFn() { Press(); }
  // The pass-end callback on clip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  void HighlightOn() override {
    if (first_blink) first_blink->ResetEffect(true);
  }
  void HighlightOff() override {
    if (first_blink) first_blink->CancleTween();
  }
  std::string OpeningLine() const override { return PageKey("_na01"); }
  std::string TapSequence() const override { return "play_1"; }
  std::optional<std::string> AnswerLine() const override { return PageKey("_na02"); }
  void AddClipCallbacks() override;
};
