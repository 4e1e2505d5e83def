#pragma once
// Book 08, pages 1 to 4: a character invites the child for a ride. The opening animation
// plays with the engine's first sound; at its end the first button is offered with the
// invitation; the first button prepares the ride, the second starts it: the vehicle leaves
// ("play_3") while the last two lines are said (na03 before na02), and the page lights the
// right arrow's star. When "play_3" ends the page changes to the ride scene, whose own
// animation plays once (and idles on pages 2 and 3).
//
// Each scene k is background k and animation layer k; the loops run over the two clips, so
// the scene gives at least two of everything. Effects go into the effect slot without
// stopping the one there, nor any pending step.
#include <memory>
#include <string>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book08_p01 : public BookPage {
 public:
  eng::Ref<eng::GameObject> bg_group;
  std::vector<eng::Ref<eng::GameObject>> bgList;
  eng::Ref<eng::GameObject> flash_group;
  std::vector<eng::Ref<eng::GameObject>> flashList;
  std::vector<eng::Ref<EffectYoYo_Sprite>> blink;  // one per button; each optional
  // 0: the scene-0 animation ("play_1", "idle_1", "play_2", "idle_2", "play_3");
  // 1: the ride scene's ("play_1", "idle_1").
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> clip;
  std::vector<eng::Ref<eng::Button>> touchBtn;

  void Awake() override;
  // Bound to the buttons' clicks.
  void FirstBtnClickFn();
  void SecondBtnClickFn();
  // Pass-end callbacks on clip 0 and clip 1.
  void FirstClip_Callback(eng::FrameAnimationPlayer& _Clip);
  void SecondClip_Callback(eng::FrameAnimationPlayer& _Clip);
  // An effect by sound key: no slot, nothing stopped, no pending step dropped.
  std::shared_ptr<Sound> FxCallSndFn(const std::string& sndName);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  // The highlight of button k, or null: a page without it still offers the button.
  EffectYoYo_Sprite* Blink(int k) const;
  void ShowScene(int k);
  // Button k offered (shown, interactable, its highlight pulsing), and taken (all undone, the click).
  void Offer(int k);
  void Take(int k);
  void Effect(const std::string& suffix);
  void Departure();
  void LastLine();
  void Departed();
};
