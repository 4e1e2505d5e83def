#pragma once
// Book 10, page 7, the last: six characters kick the ball from one to the next without end
// ("kick" at every pass of the ball) while the two closing lines are said; then the back
// button's star lights (no "end"). The characters are touchable from the start (through their
// touch helpers and the controller's OnClickFn): a touch restarts that character's "play_1"
// and its laugh, over any laugh still sounding.
//
// The laugh drops no pending step: a touch during the closing lines lets them go on to the
// back button's star, so the page always ends.
#include <vector>

#include "platform/anim/frame_animation_player.h"
#include "platform/physics2d/collider2d.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book10_p07 : public BookPage {
 public:
  std::vector<eng::Ref<eng::Collider2D>> touchCollider2D;  // character k at k - 1
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> clip;   // character k at k - 1
  eng::Ref<eng::FrameAnimationPlayer> ball_clip;           // "idle_1" to "idle_6"

  // A touch on character `index` (1 to 6); another number ends the step. Ignored until the
  // page has opened.
  void CollectFn(int index);
  // Pass-end callbacks: on each character's clip, and on the ball's (the kick loop).
  void Clip_Callback(eng::FrameAnimationPlayer& _Clip);
  void BallClip_Callback(eng::FrameAnimationPlayer& _Clip);
  // "kick" in no slot, stopping nothing.
  void KickSound();

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  void SecondLine();
  void Done();
};
