#pragma once
// Book 03, page 9: "Aw! My tummy!", then "Here's a Band-Aid."; the animals go from "idle_1" to
// "idle_2" as the first line ends, then the go-on signal. Nothing reacts to touch.
#include <vector>

#include "platform/anim/frame_animation_player.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book03_p09 : public BookPage {
 public:
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> animalClip;  // any number, none too

 protected:
  void StartState() override;
  void Opening() override;

 private:
  void SecondLine();
  void LinesDone();
};
