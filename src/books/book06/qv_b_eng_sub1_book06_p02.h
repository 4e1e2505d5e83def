#pragma once
// Book 06, page 2: the shape game where the pictures dress two characters (the first takes
// words 1 and 3, the second word 2) and the ride has its own animation layer, shown alone
// while the background and content stay on the word stage.
#include "books/book06/ShapePage.h"

class qv_b_eng_sub1_book06_p02 : public ShapePage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> first_clip;                // the shape character
  std::vector<eng::Ref<eng::FrameAnimationPlayer>> second_clip;  // 0: words 1 and 3, 1: word 2
  eng::Ref<eng::FrameAnimationPlayer> third_clip;                // the vehicle
  int childClipIndex = 0;                                        // words 1 and 3 tapped this run

  // The pass-end callback on the vehicle.
  void ThirdClip_Callback(eng::FrameAnimationPlayer& _Clip);

 protected:
  void StartState() override;
  void ShowStage(size_t stage) override;
  void StartClips() override;
  eng::FrameAnimationPlayer& ShapeCharacter() override { return *first_clip; }
  void WordTapSound() override { objectManager->TouchSndFn(nullptr); }
  void WordChosen(int k) override;
  void WordPlaced(int k) override;
  void StartRide() override;
  void AddClipCallbacks() override;

 private:
  void ShowFlash(size_t layer);
};
