#pragma once
// Book 02, page 1: the child wakes up. The lines of page 6's design; the character idles, plays
// "play_1" once from the start of the third line, then idles on with "idle_2".
#include "books/book02/qv_b_eng_sub1_book02_p06.h"
#include "platform/anim/frame_animation_player.h"

class qv_b_eng_sub1_book02_p01 : public qv_b_eng_sub1_book02_p06 {
 public:
  eng::Ref<eng::FrameAnimationPlayer> firstClip;

  // The pass-end callback on firstClip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& clip);

 protected:
  void StartState() override;
  void ThirdLineStarts() override;
  void AddClipCallbacks() override;
};
