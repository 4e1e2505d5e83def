#pragma once
// Book 03, pages 1, 3, 5 and 7: someone gets hurt. The hurt plays from the page's activation and
// the character then idles; after a wait of the page's own, the tag sound and the first line
// ("Ouch! ...") start together, the second line follows, then the go-on signal. Nothing reacts
// to touch.
#include <array>

#include "platform/anim/frame_animation_player.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book03_p01 : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> firstClip;
  // The wait before the tag sound on pages 1, 3, 5 and 7, by pageNum / 2.
  std::array<float, 4> tagSndTime{0.8f, 0.3f, 0.6f, 1.6f};

  // The tag sound and the first line; run only as the opening's delayed invocation.
  void TagSoundCall();
  // The pass-end callback on firstClip.
  void FirstClip_Callback(eng::FrameAnimationPlayer& clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  void SecondLine();
  void LinesDone();
};
