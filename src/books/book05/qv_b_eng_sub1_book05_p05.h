#pragma once
// Book 05, page 5, the last: the party. The birthday song takes the music slot (so stopping
// all sounds spares it like the book's music), the party line is said, the big firework goes
// off with the back button's star, and from then on every tap on the tap area (through its
// touch helper and the controller's OnClickFn) sets off a small firework where the finger is.
#include <memory>

#include "platform/anim/frame_animation_player.h"
#include "platform/assets/loader.h"
#include "platform/physics2d/collider2d.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book05_p05 : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> fireworkClip;
  eng::Ref<eng::Collider2D> touchCollider;  // the tap area, off until the party line has ended
  eng::Ref<eng::GameObject> fireworkParent;
  // One small firework: a particle effect that removes itself (DelayDestroy).
  std::shared_ptr<const eng::Prefab> particlePrefab;

  // A tap on the tap area: a firework at the pointer, at world z = -7, on the "Flash" layer.
  void CollectFn();

 protected:
  void StartState() override;
  void Opening() override;

 private:
  void Party();
};
