#pragma once
// A stand-in shelf item for the demo shelf until the book shelf is built: it shows its book's
// state with a download button, a progress bar and a play button, and hands presses to the
// shelf's content check.
#include "content/AssetBundle_Manager.h"
#include "content/BookItemBase.h"
#include "platform/ui/selectable.h"

class MinimalBookItem : public BookItemBase {
 public:
  int bookNumber = 1;  // 1 to 10
  eng::Ref<eng::Button> downIcon;
  eng::Ref<eng::Button> playIcon;
  eng::Ref<eng::Slider> downLoadBar;
  eng::Ref<eng::GameObject> trash_Button;
  eng::Ref<AssetBundle_Manager> assetBundle_Manager;

  // Finds the content check and shows the state the saved lists give.
  void Start() override;
  void SetBookState(BookItemState _bookState) override;
  eng::Ref<eng::GameObject> GetTrashButton() const override { return trash_Button; }

  void DownLoadBtnClick();
  void PlayBtnClick();
};
