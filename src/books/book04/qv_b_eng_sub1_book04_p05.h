#pragma once
// Book 04, page 5: clouds that turn out to be sheep. The tap makes the animal act faster (50
// frames a second instead of 30) and starts three sheep calls 1.1 s and 1.9 s apart, each
// with its own particle burst and pop; the third call's end starts three naming lines.
//
// The particles are the systems of particle_Group's children; every start of the page stops
// all of them and every highlight, whatever the two lists' lengths. A sheep call whose
// particle is missing is reported and the calls and the naming go on.
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "books/book04/AnimalPage.h"

class qv_b_eng_sub1_book04_p05 : public AnimalPage {
 public:
  std::vector<eng::Ref<EffectYoYo_Sprite>> blink;  // any entry may be absent
  eng::Ref<eng::GameObject> particle_Group;
  std::vector<eng::Ref<eng::ParticleSystem>> particleList;

  void Awake() override;
  void InitPage() override;
  // The tap, bound to touchBtn's click; taken once per run.
  void CollectFn();
  void SheepSndCall_1();
  void SheepSndCall_2();
  void SheepSndCall_3();

 protected:
  void StartState() override;
  void ShowHighlights() override;
  void HideHighlights() override;
  void BeforeLastLine() override;

 private:
  void SheepCall(int k);
  void SheepCallDone() {}
  void Naming();
};
