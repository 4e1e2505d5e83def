#pragma once
// Book 02, page 10, the last: after the kiss the first scene gives way, without a sound, to the
// child going to sleep; the end of the second clip's "idle_1" pass starts a looping snore, and
// the end of its first "idle_2" pass lights the back button's star, the end of the book. The
// snore plays in no slot: only leaving the page or replay stops it.
#include "books/book02/qv_b_eng_sub1_book02_p05.h"

class qv_b_eng_sub1_book02_p10 : public qv_b_eng_sub1_book02_p05 {
 public:
  void SecondClip_Callback(eng::FrameAnimationPlayer& clip) override;

 protected:
  float SceneChangeDelay() const override { return 1.0f; }
  void SceneChanged() override {}
};
