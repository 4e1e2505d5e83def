#pragma once
// Book 02, page 5: the kiss of the other kiss pages, then the first scene gives way to a second
// one (the sun sets and the moon rises), its clip plays "idle_1", "play_1", "idle_2", the sound
// "changeSunMoon" comes 2.2 s after the change, and the end of the first "idle_2" pass gives
// the go-on signal. Page 10 changes its scene the same way.
//
// The scene change waits in a routine of its own ("SceneChangeCall"), so that the kiss and funny
// steps, which drop the page's pending "NaSoundDelayCall", cannot drop it: the page would keep
// its first scene and never give its signal. The sun-moon sound waits in "NaSoundDelayCall" like
// every other delayed step of the page, so a kiss or funny step that comes after the change
// still drops it; the signal does not hang on it.
#include "books/book02/qv_b_eng_sub1_book02_p02.h"

class qv_b_eng_sub1_book02_p05 : public qv_b_eng_sub1_book02_p02 {
 public:
  eng::Ref<eng::GameObject> firstFlash;
  eng::Ref<eng::GameObject> secondFlash;
  eng::Ref<eng::FrameAnimationPlayer> secondClip;
  bool isSecondIdle2 = false;  // the second clip's first "idle_2" pass has ended

  // The pass-end callback on secondClip.
  virtual void SecondClip_Callback(eng::FrameAnimationPlayer& clip);
  void ResetPage() override;

 protected:
  static constexpr const char* kSceneChange = "SceneChangeCall";

  void StartState() override;
  void AddClipCallbacks() override;
  float KissDelay() const override { return 1.6f; }
  void KissDone() override;
  // From the end of the first kiss pass to the scene change.
  virtual float SceneChangeDelay() const { return 0.5f; }
  // Right after the scene change.
  virtual void SceneChanged();

 private:
  void SceneChange();
  void SunMoon();
};
