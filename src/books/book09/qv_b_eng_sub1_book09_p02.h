#pragma once
// Book 09, pages 2, 4 and 6: what to put on, over the weather's ambience; the press dresses
// the character ("idle_2") and the answer line leads to the go-on signal.
#include "behaviours/EffectYoYo.h"
#include "books/book09/TapPage.h"

class qv_b_eng_sub1_book09_p02 : public TapPage {
 public:
  eng::Ref<EffectYoYo_Sprite> second_blink;  // optional

  // The press, bound to touchBtn.
  void SecondBtnClickFn() { Press(); }

 protected:
  void HighlightOn() override {
    if (second_blink) second_blink->ResetEffect(true);
  }
  void HighlightOff() override {
    if (second_blink) second_blink->CancleTween();
  }
  std::string OpeningLine() const override { return PageKey("_na03"); }
  std::string TapSequence() const override { return "idle_2"; }
  std::optional<std::string> AnswerLine() const override { return PageKey("_na04"); }
};
