#pragma once
// Book 01, page 5, the last: the character plays "play_1" once on the touch and goes on with
// "idle_2" (unless the after picture stops it first); the page ends with "end" and the back
// button's star.
#include "books/book01/qv_b_eng_sub1_book01_p01.h"

class qv_b_eng_sub1_book01_p05 : public qv_b_eng_sub1_book01_p01 {
 public:
  // The pass-end callback on firstClip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  std::string TouchSequence() const override { return "play_1"; }
  void Ending() override;
  void AddClipCallbacks() override;
};
