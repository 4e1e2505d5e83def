#pragma once
// The book shelf's snapping, beside its scroll view: when a drag or a fling has died down it
// slides the train so that the wagon nearest the centre marker sits in the middle, raises that
// book, lights its navigation dot and shows the trash button for a downloaded book. It also
// runs delete mode: the trash button makes the centred downloaded book wobble and freezes the
// scrolling; the book's delete button removes its content folder and its saved flags.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/routine/routine.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

class AssetBundle_Manager;
class BookState_Controller;
class qv_b_eng_sub1_Menu_ObjectManager;

class Sub1_Menu_ScrollRectSnap : public eng::Component,
                                 public eng::IPointerDownHandler,
                                 public eng::IBeginDragHandler,
                                 public eng::IDragHandler,
                                 public eng::ICancelHandler,
                                 public eng::IPointerUpHandler,
                                 public eng::IEndDragHandler {
 public:
  // ---- set in the scene ----
  eng::Ref<eng::GameObject> itemParent;
  eng::Ref<eng::RectTransform> contents;
  eng::Ref<eng::GameObject> centerObj;
  eng::Ref<eng::Button> trash_Button;
  eng::Ref<eng::GameObject> naviParent;

  // ---- found or built ----
  eng::Ref<eng::ScrollRect> scroll;
  eng::Ref<qv_b_eng_sub1_Menu_ObjectManager> objectManager;
  std::vector<eng::Ref<eng::GameObject>> itemList;  // index = book number, 0 the locomotive
  std::vector<eng::Ref<eng::Toggle>> naviToggleList;
  int32_t currentIndex = 0;
  eng::Ref<BookState_Controller> currentBookState_Controller;
  bool isMove = false;
  float startPosX = 0, endPosX = 0, oldPosX = 0, currentPosX = 0;
  float checkTime = 0.1f;
  float checkPixel = 2;
  float itemWidth = 550;
  bool isX_ButtonActive = false;

  void Awake() override;
  void Start() override;

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) override;
  void OnCancel(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnEndDrag(eng::PointerEventData& eventData) override;

  void ChangeFn(eng::Vec2 _pos);
  void CompleteFn(bool _isClick);
  int CenterOnItem();
  // Both refuse while a content check or download runs (the book's folder is in use), and still
  // play their sound.
  void Trash_ButtonFn();
  void Delete_Book();
  // Removes a folder with all it holds; a symbolic link inside (or standing for the folder) is
  // removed itself, never followed. What the file system refuses is logged and passed over.
  void DeleteDirectory(std::string target_dir);

  eng::Routine CompleteCheck(float wait, bool click);

  // The book delete mode was started on (none while delete mode is off).
  eng::Ref<BookState_Controller> deleteModeBook() const { return deleteBook_; }

 private:
  bool ScrollEnabled() const { return scroll && scroll->enabled(); }
  bool CheckRunning() const;
  void Released(bool logDistance);
  void Snapped(int k, bool isClick);
  eng::Ref<BookState_Controller> ItemAt(int index) const;
  void SetScrollEnabled(bool on);
  void SetTrashVisible(bool on);

  eng::Ref<BookState_Controller> deleteBook_;
  eng::Ref<AssetBundle_Manager> contentCheck_;
};
