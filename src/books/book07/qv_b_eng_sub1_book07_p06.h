#pragma once
// Book 07, page 11, the last: ten eggs in a row ("Let's count!", "How many eggs?"). The child
// taps them strictly in order, one button open at a time, and each tap speaks the egg's number;
// 0.1 s after the tenth number eight eggs hatch at once with three "Peekaboo!" voices, 2 s
// later the sixth and the ninth hatch, half a second after that a duck and a penguin cry, and
// 1.5 s after the late hatch the back button's star lights. The page never lights the right
// arrow and plays no "end".
//
// An egg button's number comes from the second "_"-separated part of its name ("Btn_03" is
// egg 3). A name without a usable number (not digits, or no egg of the page) is reported and
// the button counts as the egg of its place among btn_group's children, so the row goes on.
#include <optional>
#include <string>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book07_p06 : public BookPage {
 public:
  eng::Ref<eng::GameObject> btn_group;
  std::vector<eng::Ref<eng::Button>> btnList;      // the children of btn_group, in egg order
  std::vector<eng::Ref<EffectYoYo_Sprite>> blink;  // optional, any entry
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> clip;
  int maxMunjeIndex = 10;

  void Awake() override;
  // The click of every egg button: the pressed one is the event system's selected object.
  void BtnClickFn();
  void LastCrashEgg();
  // Its own "NextPage": 1.5 s, then the back button's star.
  eng::Routine NextPage();
  // The pass-end callback on every egg: one pass of "play_1" (the hatching), then "idle_3".
  void Clip_Callback(eng::FrameAnimationPlayer& clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  void FirstButton();
  // Egg k (0-based) open to the child: its button interactable, its highlight pulsing.
  void OpenEgg(size_t k);
  // The 0-based egg of a pressed button; nothing for an object that is none of the page's.
  std::optional<size_t> EggOf(const eng::GameObject& pressed) const;
  void NextEgg(size_t k);
  void Finale();
  void Cries();
  void Hatch(size_t k);
};
