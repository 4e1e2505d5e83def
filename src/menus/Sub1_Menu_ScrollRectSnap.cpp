/*
 * Snaps the shelf to the item nearest the centre and runs its delete mode. A release starts
 * CompleteCheck; ChangeFn holds it back while the shelf still glides, and CompleteFn then tweens
 * the nearest item to the centre and ends in Snapped, which raises the book and shows the trash
 * button if it can be played. The press, drag and release handlers stop that tween, and do nothing
 * while delete mode has scrolling switched off. deleteBook_ and isX_ButtonActive change together,
 * and a running content check blocks both trash and delete.
 */
#include "menus/Sub1_Menu_ScrollRectSnap.h"

#include <cmath>
#include <cstdio>

#include "app/DataManager.h"
#include "content/AssetBundle_Manager.h"
#include "content/BookFolder.h"
#include "menus/BookState_Controller.h"
#include "menus/qv_b_eng_sub1_Menu_ObjectManager.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/files.h"
#include "platform/services/json.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "sound/AudioManager.h"

using eng::Debug;
using Snap = Sub1_Menu_ScrollRectSnap;

namespace {
const auto kRegistered = eng::Register<Snap>("Sub1_Menu_ScrollRectSnap")
                             .Field("itemParent", &Snap::itemParent)
                             .Field("contents", &Snap::contents)
                             .Field("centerObj", &Snap::centerObj)
                             .Field("trash_Button", &Snap::trash_Button)
                             .Field("naviParent", &Snap::naviParent)
                             .Field("checkTime", &Snap::checkTime)
                             .Field("checkPixel", &Snap::checkPixel)
                             .Field("itemWidth", &Snap::itemWidth)
                             .Method("ChangeFn", &Snap::ChangeFn)
                             .Method("CompleteFn", &Snap::CompleteFn)
                             .Method("Trash_ButtonFn", &Snap::Trash_ButtonFn)
                             .Method("Delete_Book", &Snap::Delete_Book)
                             .Method("DeleteDirectory", &Snap::DeleteDirectory);

// A float as the debug log writes it.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// Keeps a lone "/", since stripping it would leave an empty path.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Whether the path is a folder of its own, not a symbolic link standing for one (the listing
// of sub-folders holds real folders only).
bool IsRealFolder(const std::string& path) {
  // The parent's listing is searched for the path; a path with no parent to list, such as "a" or
  // "/a", is only tested for existence.
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return eng::Directory::Exists(path);
  for (const std::string& d : eng::Directory::GetDirectories(path.substr(0, slash)))
    if (d == path) return true;
  return false;
}
}  // namespace

void Snap::Awake() {
  // Items are kept in child order, so an index in itemList is also the slot number that CompleteFn
  // multiplies by itemWidth.
  for (eng::GameObject* child : itemParent->liveChildren()) itemList.emplace_back(child);
  if (naviParent)
    for (eng::GameObject* child : naviParent->liveChildren())
      naviToggleList.push_back(child->GetComponent<eng::Toggle>());
  if (!naviToggleList.empty() && naviToggleList.front()) naviToggleList.front()->SetIsOn(true);
  SetTrashVisible(false);
}

void Snap::Start() {
  scroll = GetComponent<eng::ScrollRect>();
  objectManager =
      eng::GameObject::FindWithTag("ObjectManager")->GetComponent<qv_b_eng_sub1_Menu_ObjectManager>();
  if (auto holder = eng::GameObject::FindWithTag("AssetBundle_Manager"))
    contentCheck_ = holder->GetComponent<AssetBundle_Manager>();
}

bool Snap::CheckRunning() const {
  if (!contentCheck_ || !contentCheck_->IsChecking()) return false;
  Debug::Log("a content check is running; the trash and delete buttons wait");
  return true;
}

eng::Ref<BookState_Controller> Snap::ItemAt(int index) const {
  // Gives null for an index out of range or an item that is gone, so callers test the result.
  if (index < 0 || static_cast<size_t>(index) >= itemList.size() || !itemList[static_cast<size_t>(index)])
    return nullptr;
  return itemList[static_cast<size_t>(index)]->GetComponent<BookState_Controller>();
}

void Snap::SetScrollEnabled(bool on) { scroll->SetEnabled(on); }
void Snap::SetTrashVisible(bool on) { trash_Button->gameObject().SetActive(on); }

// ---- pointer ----

void Snap::OnPointerDown(eng::PointerEventData&) {
  if (!ScrollEnabled()) return;
  Debug::Log("OnPointerDown");
  // A snap still running would pull the shelf away from under the finger.
  eng::Tween::cancel(contents->gameObject());
  isMove = false;
  // Released measures its distance from here, which tells a click from a drag.
  startPosX = contents->localPosition.x;
}

void Snap::OnBeginDrag(eng::PointerEventData&) {
  if (!ScrollEnabled()) return;
  Debug::Log("OnBeginDrag");
  eng::Tween::cancel(contents->gameObject());
  isMove = false;
  // Item 0 is treated as having no book to lower; another centred book goes down before the shelf
  // moves on.
  if (currentIndex != 0)
    if (auto item = ItemAt(currentIndex)) item->BookFront_UpDown(false);
  SetTrashVisible(false);
  auto audioCon = objectManager->AudioCon();
  // The effect slot is stopped first, so that quick repeated drags don't stack their sounds.
  audioCon->FxSndStop();
  audioCon->FxSndItem(PlayShelfSound(*audioCon, "drag", false));
}

void Snap::OnDrag(eng::PointerEventData&) {
  if (!ScrollEnabled()) return;
  SetTrashVisible(false);
  eng::Tween::cancel(contents->gameObject());
  isMove = false;
}

void Snap::OnCancel(eng::PointerEventData&) { Debug::Log("OnCancel"); }

void Snap::OnPointerUp(eng::PointerEventData&) {
  if (!ScrollEnabled()) return;
  Debug::Log("OnPointerUp");
  // After a drag both this and OnEndDrag can arrive; each call replaces the pending check, so one
  // remains.
  Released(true);
}

void Snap::OnEndDrag(eng::PointerEventData&) {
  if (!ScrollEnabled()) return;
  Debug::Log("OnEndDrag");
  Released(false);
}

void Snap::Released(bool logDistance) {
  eng::Tween::cancel(contents->gameObject());
  // Floored here and in ChangeFn, so the next comparison can be up to a pixel off the true step.
  oldPosX = std::floor(contents->localPosition.x);
  isMove = true;
  endPosX = contents->localPosition.x;
  const float distance = std::fabs(endPosX - startPosX);
  if (logDistance) Debug::Log("ss: " + Num(distance));
  StopCoroutine("CompleteCheck");
  // Travel under checkPixel counts as a click, which makes Snapped skip the select sound.
  StartCoroutine("CompleteCheck", CompleteCheck(checkTime, distance < checkPixel));
}

// ---- snapping ----

void Snap::ChangeFn(eng::Vec2) {
  if (isMove) {
    // Movement cancels the pending check, so snapping waits until the glide is slow enough to
    // start it again below.
    StopCoroutine("CompleteCheck");
    currentPosX = contents->localPosition.x;
    Debug::Log("Check");
    // A glide is over once one frame moves it less than checkPixel.
    if (std::fabs(oldPosX - currentPosX) < checkPixel) {
      // Cleared so that one glide starts one check; the next release sets it again.
      isMove = false;
      scroll->StopMovement();
      StartCoroutine("CompleteCheck", CompleteCheck(checkTime, false));
    }
  }
  oldPosX = std::floor(contents->localPosition.x);
}

eng::Routine Snap::CompleteCheck(float wait, bool click) {
  co_await eng::Seconds(wait);
  Debug::Log("CompleteCheck");
  CompleteFn(click);
}

int Snap::CenterOnItem() {
  const eng::Vec3 centre = centerObj->transform().position();
  float best = 1e8f;
  int result = 0;
  for (size_t i = 0; i < itemList.size(); ++i) {
    if (!itemList[i]) continue;
    const eng::Vec3 at = itemList[i]->transform().position();
    const float d = std::hypot(at.x - centre.x, at.y - centre.y);
    // Strictly less, so the first of two equally near items wins; with no live item the result
    // stays 0.
    if (d < best) {
      best = d;
      result = static_cast<int>(i);
    }
  }
  return result;
}

void Snap::CompleteFn(bool _isClick) {
  Debug::Log("Comp");
  const int k = CenterOnItem();
  currentIndex = k;
  currentBookState_Controller = ItemAt(k);
  eng::Ref<Snap> self(this);
  // Item k is centred at minus k widths: with an itemWidth of 300, item 2 puts the contents at x
  // -600.
  eng::Tween::moveLocalX(contents->gameObject(), -(itemWidth * static_cast<float>(k)), 0.3f)
      .setEase(eng::Ease::OutCubic)
      .setOnComplete([self, k, _isClick] { self->Snapped(k, _isClick); });
}

void Snap::Snapped(int k, bool isClick) {
  // The snap's own movement can make ChangeFn start another check while isMove is set; dropping it
  // keeps the shelf from snapping twice.
  StopCoroutine("CompleteCheck");
  // Items 0 and 1 share the first dot, and from there the dot is one behind: item 4 lights index
  // 3.
  const size_t dot = k <= 1 ? 0 : static_cast<size_t>(k - 1);
  if (dot < naviToggleList.size() && naviToggleList[dot]) naviToggleList[dot]->SetIsOn(true);
  if (k == 0) {
    SetTrashVisible(false);
    return;
  }
  auto item = ItemAt(k);
  if (!item) return;
  item->BookFront_UpDown(true);
  if (!isClick) PlayShelfSound(*objectManager->AudioCon(), "select", false);
  if (item->GetBookState() == BookItemState::Play) SetTrashVisible(true);
}

// ---- delete mode ----

void Snap::Trash_ButtonFn() {
  Debug::Log(std::string("isX_ButtonActive : ") + (isX_ButtonActive ? "True" : "False"));
  if (!isX_ButtonActive && (currentIndex == 0 || !currentBookState_Controller)) return;
  // Refused while a check runs, and on a book with nothing to delete; the click sounds all the same.
  if (!CheckRunning()) {
    if (isX_ButtonActive) {
      // Ends on the book it started on, whatever is centred by now.
      if (deleteBook_) deleteBook_->WadleBook_Stop();
      deleteBook_ = nullptr;
      SetScrollEnabled(true);
      isX_ButtonActive = false;
    } else if (currentBookState_Controller->GetBookState() == BookItemState::Play) {
      currentBookState_Controller->WadleBook_Play();
      deleteBook_ = currentBookState_Controller;
      // Scrolling stays off in delete mode, so that the marked book can't be dragged away from the
      // centre.
      SetScrollEnabled(false);
      isX_ButtonActive = true;
    }
  }
  objectManager->TouchSndFn(nullptr);
}

void Snap::Delete_Book() {
  eng::Ref<BookState_Controller> book = isX_ButtonActive ? deleteBook_ : nullptr;
  // Outside delete mode there is no book, and number 0 fails the range test below.
  const int n = book ? book->currentIndex : 0;
  DataManager* dm = DataManager::current.get();
  if (CheckRunning()) {
    // The book's folder is in use; the press still sounds.
  } else if (dm && book && n >= 1 && n <= 10) {
    // Both lists are zero-based: deleting book 5 clears entry 4 in each.
    const size_t i = static_cast<size_t>(n - 1);
    dm->bookDownLoadList.at(i) = 0;
    dm->bookVersionList.at(i) = 0;
    const std::string folder = eng::Application::persistentDataPath() + "/Data/" + BookFolder::Number(n);
    Debug::Log(folder);
    // On disk before the folder goes: a kill in between must not leave the book flagged
    // downloaded without its files.
    eng::SaveHelper::SaveIntArray("bookDownLoad", dm->bookDownLoadList);
    eng::SaveHelper::SaveIntArray("bookVersion", dm->bookVersionList);
    eng::PlayerPrefs::Save();
    if (eng::Directory::Exists(folder)) DeleteDirectory(folder);
    book->WadleBook_Stop();
    deleteBook_ = nullptr;
    SetScrollEnabled(true);
    isX_ButtonActive = false;
    // The book is back to its download icon, and the trash button goes because there is nothing
    // left to delete.
    book->SetBookState(BookItemState::NoDownLoad);
    SetTrashVisible(false);
  } else if (dm) {
    Debug::Log("Delete_Book: no book to delete");
  }
  PlayShelfSound(*objectManager->AudioCon(), "recycle", false);
}

void Snap::DeleteDirectory(std::string target_dir) {
  target_dir = WithoutTrailingSlash(target_dir);
  std::string why;
  // A link is removed as a link; walking into it would delete the contents of the folder it points
  // to.
  if (!IsRealFolder(target_dir)) {
    if (!eng::Directory::Delete(target_dir, &why)) Debug::LogWarning("DeleteDirectory: " + why);
    return;
  }
  // Here a file's own read-only mode never keeps it from being deleted, so there is nothing to
  // clear first; links are listed among the files and go as links.
  for (const std::string& file : eng::Directory::GetFiles(target_dir)) {
    // A failure is logged and the loop goes on, so as much as possible is removed.
    if (!eng::File::Delete(file, &why)) Debug::LogWarning("DeleteDirectory: " + why);
  }
  // Works depth first: subfolders go before the folder that holds them.
  for (const std::string& dir : eng::Directory::GetDirectories(target_dir)) DeleteDirectory(dir);
  if (!eng::Directory::Delete(target_dir, &why)) Debug::LogWarning("DeleteDirectory: " + why);
}
