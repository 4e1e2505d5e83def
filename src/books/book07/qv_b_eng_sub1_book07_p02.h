#pragma once
// Book 07, pages 2, 4, 6, 8 and 10: the mother's one to five eggs lie on screen (stage 1), each
// pulsing. The child taps every egg (through its touch helper and the controller's OnClickFn);
// each hatches on its own: a pass of "play_2", then "play_3" with the baby's call and a
// "Peekaboo!" whose voice follows how many eggs have been tapped so far, then "idle_2". One
// second after the first "play_3" pass that finds every egg tapped, the eggs are counted aloud,
// one number picture at a time; half a second after the last number the mother comes back
// (stage 0) with her baby's voice, "end" plays and the right arrow's star lights.
//
// Eggs may still hatch while the count runs. Their sounds then play beside the count without
// dropping its next step (and without a caption, the count's number stays shown): a hatching
// voice that cut the count would stop it half-way and the mother and baby would never come.
//
// Every egg needs its highlight with the egg's touch helper and a 2D collider on it. An egg
// without them cannot be tapped: that is reported when the page is made, and the page then
// lights the right arrow's star at its opening, so the child can still go on.
#include <string>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "books/book07/qv_b_eng_sub1_book07_p02_Touch.h"
#include "platform/anim/frame_animation_player.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book07_p02 : public BookPage {
 public:
  eng::Ref<eng::GameObject> bg_group;
  std::vector<eng::Ref<eng::GameObject>> bgList;  // 0: the mother, 1: the eggs
  eng::Ref<eng::GameObject> flash_group;
  std::vector<eng::Ref<eng::GameObject>> flashList;
  eng::Ref<eng::GameObject> num_group;
  std::vector<eng::Ref<eng::GameObject>> numList;  // one number picture per egg
  eng::Ref<eng::FrameAnimationPlayer> first_clip;  // the mother, on stage 0
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> egg_clip;
  std::vector<eng::Ref<EffectYoYo_Sprite>> blink;
  // The helpers of the highlights in egg order, taken at the first opening.
  std::vector<eng::Ref<qv_b_eng_sub1_book07_p02_Touch>> touchObj;
  int currentMunjeNum = 0;  // eggs tapped in this run
  bool clipEnd = false;     // the count has been scheduled in this run

  void Awake() override;
  // Egg `index` (1-based) was tapped, for the touchCnt-th time since the opening.
  void CollectFn(int index, int touchCnt);
  // The pass-end callback on every egg: "play_2" goes on to "play_3", "play_3" to "idle_2".
  void EggClip_Callback(eng::FrameAnimationPlayer& clip);
  void FirstNumSndCall();
  void NumSndCall(int _cnt, int _maxCnt);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  int EggCount() const { return static_cast<int>(egg_clip.size()); }
  void ShowStage(size_t stage);
  // The highlight of egg i, null when there is none.
  EffectYoYo_Sprite* Highlight(size_t i) const;
  // The helper on egg i's highlight when it has a collider to be tapped on, else null.
  eng::Ref<qv_b_eng_sub1_book07_p02_Touch> TappableHelper(size_t i) const;
  bool EveryEggTappable() const;
  void OpenEgg(size_t i);
  // A sound of the hatching: a page step as usual, beside the count once it has begun.
  void HatchSound(const std::string& key);
  void Peekaboo();
  void NumDone(int _cnt, int _maxCnt);
  void ReturnToMother();
  void Ending();

  bool countBegun_ = false;
};
