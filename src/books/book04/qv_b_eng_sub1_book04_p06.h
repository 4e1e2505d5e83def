#pragma once
// Book 04, page 6, the last: two good-night lines, a slow zoom of the flash camera onto one
// part of the picture, the closing line and the back button's star. Then one button plays the
// calls of all five animals at once, as often as the child likes, locked for 1.82 s after each
// press. Every start of the page puts the camera back to its start view first, so the page
// need not reset it when it is left (a turn back to page 5 resets it there).
#include <array>
#include <string>

#include "platform/anim/frame_animation_player.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "reader/BookObjectManagers.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book04_p06 : public BookPage {
 public:
  eng::Ref<eng::Camera> flashCamera;  // the controller's flash camera
  eng::Ref<eng::FrameAnimationPlayer> firstClip;
  eng::Ref<eng::Button> touchBtn;
  // The five animals' calls: dog, monkey, duck, frog and the first sheep call.
  std::array<std::string, 5> animalSndList{"p01_na02", "p02_na02", "p03_na02", "p04_na02", "p05_na02"};

  void Awake() override;
  // The calls button: the five calls together, then the lockout.
  void TouchBtnFn();
  void TouchBtnEnable();
  // For a scene binding: the controller's right turn (on the last page it shows the same page).
  void SetRightPage();

 protected:
  void StartState() override;
  void Opening() override;

 private:
  qv_b_eng_sub1_book04_objectManager& Manager() const {
    return BookControllerAs<qv_b_eng_sub1_book04_objectManager>(objectManager);
  }
  void SecondLine();
  // Caption off and the zoom: the closing line waits for the zoom's end, not for a clip.
  void Zoom();
  void Closing();
  void Done();
};
