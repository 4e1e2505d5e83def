#pragma once
// One book of the shelf's train: finds its child objects by name, shows the book's state with
// a dim layer, a download button, a progress bar and a play button, raises the book out of its
// wagon while centred, waves the wagon's flag, wobbles the book in delete mode, and hands the
// download and play buttons to the shelf's content check.
#include <functional>
#include <string>
#include <utility>

#include "content/BookItemBase.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/core/transform.h"
#include "platform/routine/routine.h"
#include "platform/ui/selectable.h"

class AssetBundle_Manager;
class qv_b_eng_sub1_Menu_ObjectManager;

class BookState_Controller : public BookItemBase {
 public:
  using DelayedAction = std::pair<float, std::function<void()>>;

  int32_t currentIndex = 0;  // the book number, from the object's name
  eng::Ref<eng::GameObject> book_Front;
  eng::Ref<eng::RectTransform> bookFront_RT;
  eng::Ref<eng::GameObject> train_Front;
  eng::Ref<eng::GameObject> dim;
  eng::Ref<eng::Button> downIcon;
  eng::Ref<eng::Button> playIcon;
  eng::Ref<eng::GameObject> button;
  eng::Ref<eng::Slider> downLoadBar;
  eng::Ref<eng::GameObject> dupge;
  eng::Ref<eng::GameObject> flagFlash;
  eng::Ref<eng::FrameAnimationPlayer> clip;
  eng::Ref<eng::RectTransform> flare_RT;
  eng::Ref<eng::GameObject> star_Particle;
  eng::Ref<eng::GameObject> x_Button;
  eng::Ref<AssetBundle_Manager> assetBundle_Manager;
  eng::Ref<qv_b_eng_sub1_Menu_ObjectManager> objectManager;

  // The number after the first "_" of an object name ("Book_03" is 3); 0 when there is none.
  static int BookNumberOf(const std::string& objectName);

  void Awake() override;
  void Start() override;

  eng::Ref<qv_b_eng_sub1_Menu_ObjectManager> GetObjectManager() const { return objectManager; }
  void SetBookState(BookItemState _bookState) override;
  eng::Ref<eng::GameObject> GetTrashButton() const override;

  void BookFront_UpDown(bool _isUp);
  void DownLoadBtnClick();
  void PlayBtnClick();
  void WadleBook_Play();
  void WadleBook_Stop();
  void TouchSndFn(std::function<void()> CallFn1);
  void FlagPlay();

  eng::Routine NaSoundDelayCall(DelayedAction param);

 private:
  // The book number indexes ten-entry lists; any other number opens nothing.
  bool HasBook() const { return currentIndex >= 1 && currentIndex <= 10; }
  // A check of another book holds the content check; this book's buttons wait for it.
  bool CheckRunning() const;
  void StartCheck(eng::Ref<eng::Button> pressed);
};
