#pragma once
// Book 07, pages 1, 3, 5, 7 and 9: a mother animal is asked how many eggs she has and answers;
// half a second after the answer the right arrow's star lights. The page takes no touch.
#include "platform/anim/frame_animation_player.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book07_p01 : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> first_clip;  // the mother

 protected:
  void StartState() override;
  void Opening() override;

 private:
  void Answer();
  void Done();
};
