#pragma once
// Book 05, pages 1 to 4: a friend presents a gift ("Ta-da!" and a line), the gift pulses, the
// child taps it (through its touch helper and the controller's OnClickFn), says thank you, the
// gift is named, the friend claps, "Happy birthday!" is said and the right arrow's star
// lights. Page 1 first announces the birthday; page 4 first brings the book's music back when
// the party page's song holds the music slot.
//
// The gift's colliders and its touch helper sit on the highlight's object, which is hidden
// while the highlight is off: the gift takes taps only while it pulses, and its colliders are
// disabled from the tap until the page starts again. A page without its highlight has nothing
// to tap: that is reported when the page is made, and the page gives its go-on signal once the
// presentation has ended, so the child can still go on.
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/physics2d/collider2d.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book05_p01 : public BookPage {
 public:
  eng::Ref<EffectYoYo_Sprite> blink;
  eng::Ref<eng::FrameAnimationPlayer> childClip;
  eng::Ref<eng::FrameAnimationPlayer> animalClip;
  // Every 2D collider on the highlight's object, taken when the page is made.
  std::vector<eng::Ref<eng::Collider2D>> touchCollider;

  void Awake() override;
  // The gift is tapped.
  void CollectFn();
  // The pass-end callback on animalClip: after one pass of the clap, back to "idle_2".
  void AnimalClip_Callback(eng::FrameAnimationPlayer& clip);

 protected:
  void StartState() override;
  void Opening() override;
  void AddClipCallbacks() override;

 private:
  // Whether the gift can take a tap at all: a highlight with a collider on its object.
  bool GiftTappable() const;
  void RestoreBookMusic();
  void SetColliders(bool enabled);
  void ShowGift();
  // The announcement's step on page 1, the start of pages 2 to 4: "tada", pulse, colliders on.
  void Presentation();
  void PresentationLines();
  void SecondLine();
  void PresentationDone();
  void GiftName();
  void Clap();
  void Thanked();
};
