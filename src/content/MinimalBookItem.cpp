/*
 * Picks which control of a shelf item is visible, first from the saved lists and later through
 * SetBookState, and sends both presses to one content check. Start looks up that check by tag, so
 * it has to run before either press. Each press hands over the item itself as a BookItemBase,
 * through which the check can reach SetBookState.
 */
#include "content/MinimalBookItem.h"

#include "app/DataManager.h"
#include "platform/assets/registry.h"

namespace {
const auto kRegistered = eng::Register<MinimalBookItem>("MinimalBookItem")
                             .Field("bookNumber", &MinimalBookItem::bookNumber)
                             .Field("downIcon", &MinimalBookItem::downIcon)
                             .Field("playIcon", &MinimalBookItem::playIcon)
                             .Field("downLoadBar", &MinimalBookItem::downLoadBar)
                             .Field("trash_Button", &MinimalBookItem::trash_Button)
                             .Method("DownLoadBtnClick", &MinimalBookItem::DownLoadBtnClick)
                             .Method("PlayBtnClick", &MinimalBookItem::PlayBtnClick);
}  // namespace

void MinimalBookItem::Start() {
  assetBundle_Manager =
      eng::GameObject::FindWithTag("AssetBundle_Manager")->GetComponent<AssetBundle_Manager>();
  downLoadBar->SetValue(0.f);
  BookItemState state = BookItemState::NoDownLoad;
  // Book 3 reads entry 2 of both lists. A use flag other than 1 wins over a set download flag;
  // without a DataManager, or outside 1 to 10, the state stays NoDownLoad.
  if (DataManager::current && bookNumber >= 1 && bookNumber <= 10) {
    size_t i = static_cast<size_t>(bookNumber - 1);
    if (DataManager::current->bookUseList[i] != 1)
      state = BookItemState::Disable;
    else if (DataManager::current->bookDownLoadList[i] == 1)
      state = BookItemState::Play;
  }
  SetBookState(state);
}

void MinimalBookItem::SetBookState(BookItemState _bookState) {
  currentBookState = _bookState;
  bool down = false, bar = false, play = false;
  switch (_bookState) {
    case BookItemState::NoDownLoad:
      down = true;
      break;
    case BookItemState::DownLoad:
      bar = true;
      break;
    case BookItemState::Play:
      play = true;
      break;
    case BookItemState::Disable:
      break;
    default:
      return;
  }
  downIcon->gameObject().SetActive(down);
  downLoadBar->gameObject().SetActive(bar);
  playIcon->gameObject().SetActive(play);
  // The other states leave the trash button as it was.
  if (_bookState == BookItemState::Play) trash_Button->SetActive(true);
}

void MinimalBookItem::DownLoadBtnClick() {
  downIcon->interactable = false;
  trash_Button->SetActive(false);
  assetBundle_Manager->AssetBundle_Content_Checking(bookNumber - 1, downIcon, downLoadBar,
                                                    eng::Ref<BookItemBase>(this));
}

void MinimalBookItem::PlayBtnClick() {
  playIcon->interactable = false;
  // Set before the call, so it already names the chosen book while the check runs.
  DataManager::sub1_Index = bookNumber - 1;
  assetBundle_Manager->AssetBundle_Content_Checking(bookNumber - 1, playIcon, downLoadBar,
                                                    eng::Ref<BookItemBase>(this));
}
