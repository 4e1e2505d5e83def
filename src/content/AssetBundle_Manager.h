#pragma once
// The content check of the shelf scene: a shelf item hands it a book; it fetches the book's info
// file, compares the version with the saved one, downloads the listed bundles when needed and
// opens the book in the container scene. Failures show a popup on phones and put the item back.
// Without an item (an early book button hands none) there is no item state to set or restore.
#include <memory>
#include <string>
#include <vector>

#include "content/BookItemBase.h"
#include "content/Data_Controll.h"
#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"
#include "platform/ui/selectable.h"

class AssetBundle_Manager : public eng::Component {
 public:
  int dialog = 0;  // the last popup shown, 0 when none
  eng::Ref<Data_Controll> dataControll;
  std::string assetBundleRootPath;
  std::string assetBundleFullPath;
  std::string downloadFullURL;
  std::vector<std::string> assetBundleNames;
  int selectBookNum = 0;
  int localVersion = 0;
  int newVersion = 0;
  eng::Ref<eng::Slider> downLoadSlider;
  eng::Ref<eng::Button> dimBtn;
  eng::Ref<BookItemBase> bookState_Controller;
  BookItemState oldBookState = BookItemState{0};
  // The shelf's scroll view (the component registered as "ScrollRect" on the object tagged
  // "ScrollView"); a shelf without one checks and opens its books all the same.
  eng::Ref<eng::Component> scrollRect;

  void Awake() override;

  void AssetBundle_Content_Checking(int _bookNum, eng::Ref<eng::Button> _dimBtn,
                                    eng::Ref<eng::Slider> _downLoadSlider,
                                    eng::Ref<BookItemBase> _bookState_Controller);
  void StartAssetBundleDownLoad();
  void ErrorCall(const std::string& msg, bool isPopup);
  void ErrorCall_ContentsCall();
  void ContentsCall();
  void FolderCheck();
  bool NetworkChecking() const;
  // From the start of a check until its pressed button is unlocked, and for good once a book
  // opens: the fields above belong to that check, so no other may start meanwhile.
  bool IsChecking() const { return checking_; }

 private:
  eng::Routine InfoDownload();
  eng::Routine AssetBundle_Download();
  // A bundle that cannot be had: the fault logged, then a frame later the failure road.
  eng::Routine DownloadFailed(std::string fault);
  void SetScrollEnabled(bool on);
  void UnlockButton();
  void SetTrashVisible(bool on);
  bool checking_ = false;
};
