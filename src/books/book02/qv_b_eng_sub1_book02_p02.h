#pragma once
// Book 02, the kiss pages 2, 3, 4, 7, 8 and 9: the child greets one of the family, taps, the two
// kiss (their "idle_2"), the heart plays, the kiss sound and a funny voice follow, and the first
// character to end its kiss pass gives the go-on signal. Pages 5 and 10 go on to a second scene
// instead.
//
// Every delayed step here shares the page's "NaSoundDelayCall": the kiss step and the funny
// step (through CallSndFn) drop whatever of it is still waiting.
#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book02_p02 : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> adultClip;
  eng::Ref<eng::FrameAnimationPlayer> kidClip;
  eng::Ref<EffectYoYo_Sprite> blink;  // optional
  eng::Ref<eng::FrameAnimationPlayer> heartClip;
  eng::Ref<eng::Button> touchBtn;
  bool isIdle2 = false;  // the first kiss pass of this run has ended

  // The tap, bound to touchBtn's click; taken once per run.
  void CollectFn();
  // The pass-end callback on both characters.
  void Clip_Callback(eng::FrameAnimationPlayer& clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;
  // From the tap to the kiss sound.
  virtual float KissDelay() const { return pageNum == 6 ? 1.3f : 1.6f; }
  // When the first kiss pass has ended.
  virtual void KissDone();

 private:
  void Kiss();
  void Funny();
};
