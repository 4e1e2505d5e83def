#pragma once
// Book 03, the drag pages 2, 4, 6 and 8: "Here's a Band-Aid.", the bandages show and can be
// dragged at once; a bandage dropped on the hurt spot disappears, "collect", "band" and "Thank
// you!" start together, the body shows the chosen design and the hurt character smiles, then
// the go-on signal. Page 10 differs in its opening and its ending.
#include <string>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "reader/BookPage.h"

class DragGameObject_book03_p02;

class qv_b_eng_sub1_book03_p02 : public BookPage {
 public:
  eng::Ref<eng::GameObject> dropItem;        // its 2D collider is the target, tagged "Drop_Area"
  eng::Ref<eng::GameObject> dragItem_group;  // the bandages are its children
  std::vector<eng::Ref<DragGameObject_book03_p02>> dragItemList;
  eng::Ref<eng::GameObject> guide;
  eng::Ref<EffectYoYo> blink;  // optional
  eng::Ref<eng::FrameAnimationPlayer> secondClip;
  eng::Ref<eng::FrameAnimationPlayer> bandClip;

  void Awake() override;
  // A bandage of this design was placed on the spot.
  void CollectFn(int dragItemIndex);
  void BlinkVisible(bool visible);

 protected:
  void StartState() override;
  void Opening() override;
  // The bandages shown and draggable, the highlight pulsing.
  void OfferBandages();
  // How the placement stops what plays.
  virtual void StopForPlacement();
  virtual void PlacementSound();
  // The line after the placement, and what follows it.
  virtual std::string ThanksKey() const { return PageKey("_na04"); }
  virtual void Thanked();

 private:
  void ShowDesign(int dragItemIndex);
};
