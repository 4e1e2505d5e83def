#pragma once
// Book 10, page 1: the ball is kicked higher and higher until it flies away. The first line,
// then the kick ("play_1") with the ball's sound; when the kick's pass ends the ball sound is
// cut, "Oops!" is said and the page lights the right arrow's star. Nothing to touch.
#include "platform/anim/frame_animation_player.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book10_p01 : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> clip;  // "idle_1", "play_1", "idle_2"

  // The pass-end callback on clip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  void Kick();
  void Done();
};
