#pragma once
// Book 04, pages 1 to 4 (dog, monkey, duck, frog): the tap starts the animal's act with one
// particle burst and a pop, then four lines name the animal and ask the child to repeat its
// call.
#include "behaviours/EffectYoYo.h"
#include "books/book04/AnimalPage.h"

class qv_b_eng_sub1_book04_p01 : public AnimalPage {
 public:
  eng::Ref<EffectYoYo_Sprite> blink;  // optional
  eng::Ref<eng::ParticleSystem> particle;

  void Awake() override;
  // The tap, bound to touchBtn's click; taken once per run.
  void CollectFn();

 protected:
  void StartState() override;
  void ShowHighlights() override;
  void HideHighlights() override;
};
