#pragma once
// Book 06, pages 1, 3, 4 and 5: the shape game with one shape character and one vehicle. The
// vehicle plays one pass of its ride and stays on its last frame; the last page then plays
// "end" and lights the back button's star, the others the right arrow's.
#include "books/book06/ShapePage.h"

class qv_b_eng_sub1_book06_p01 : public ShapePage {
 public:
  // 0: the shape character, 1: the vehicle. The stages are walked over this count.
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> clip;

  // The pass-end callback on the vehicle.
  void SecondClip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  void ShowStage(size_t stage) override;
  void StartClips() override;
  eng::FrameAnimationPlayer& ShapeCharacter() override { return *clip.at(0); }
  void StartRide() override;
  void AddClipCallbacks() override;
};
