#pragma once
// The song menu ("qv_b_eng_sub2_Menu") and the chant menu ("qv_b_eng_sub3_Menu"): ten videos in
// an endless horizontal list that snaps to one item at a time. A press on the centred item
// plays its video, play-all plays the whole list from the first; both go to the video screen,
// and after a single video the menu reopens at it. One design; the two menus differ only in
// their VideoMenuConfig.
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "menus/MenuController.h"
#include "platform/core/transform.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

struct VideoMenuConfig {
  std::string bgmClip;
  std::string dragClip;
  float itemWidth;  // the snap's grid and the offset of a return
  bool DataManager::*playAllFlag;
  DataManager::VideoType videoType;
  std::vector<std::string> DataManager::*playList;
  int* returnIndex;  // the menu return position (statics of DataManager)
  bool* returnFlag;
  std::string backSuffix;  // after the project prefix: the scene the video screen returns to
};

extern const VideoMenuConfig kSongMenu;
extern const VideoMenuConfig kChantMenu;

class VideoMenu_ScrollRectSnap;

class VideoMenu_ObjectManager : public MenuController {
 public:
  eng::Ref<eng::RectTransform> scrollViewRT;
  int songIndex = 0;  // the centred item's number, 0 until the first snap

  int SongIndex() const { return songIndex; }
  void SongIndex(int value) { songIndex = value; }
  const VideoMenuConfig& config() const { return *config_; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Bound to every item's button; only the centred item answers.
  void SongBtnClickFn();
  void PlayListBtnClickFn();
  void SongBtnGotoScene(int songIndex);
  void PlayListBtnGotoScene();
  // A reopening after a single video: back at that video.
  void SetIsSecondVisit();

  eng::Routine InitSoundPlay();

 protected:
  explicit VideoMenu_ObjectManager(const VideoMenuConfig& config);

 private:
  eng::Ref<VideoMenu_ScrollRectSnap> Snap() const;
  const VideoMenuConfig* config_;
};

class VideoMenu_ScrollRectSnap : public eng::Component,
                                 public eng::IPointerDownHandler,
                                 public eng::IBeginDragHandler,
                                 public eng::IDragHandler,
                                 public eng::ICancelHandler,
                                 public eng::IPointerUpHandler,
                                 public eng::IEndDragHandler {
 public:
  eng::Ref<eng::GameObject> itemParent;
  eng::Ref<eng::RectTransform> contents;
  eng::Ref<eng::GameObject> centerObj;
  eng::Ref<eng::GameObject> naviParent;

  eng::Ref<eng::ScrollRect> scroll;
  eng::Ref<VideoMenu_ObjectManager> objectManager;
  std::vector<eng::Ref<eng::GameObject>> itemList;
  std::vector<eng::Ref<eng::Toggle>> naviToggleList;

  bool isMove = false;
  float startPosX = 0, endPosX = 0, oldPosX = 0, currentPosX = 0;
  float checkTime = 0.1f;
  float checkPixel = 2;
  int currentIndex = 0;
  float oneItemWith;

  void Awake() override;
  void Start() override;

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnBeginDrag(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) override;
  void OnCancel(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnEndDrag(eng::PointerEventData& eventData) override;

  // Bound to the scroll view's value-changed event.
  void ChangeFn(eng::Vec2 _pos);
  // The index in itemList of the item nearest to the centre marker.
  int CenterOnItem();
  // Snaps the list to the nearest item and makes it the menu's centred item.
  void CompleteFn(bool _isClick);
  eng::Routine CompleteCheck(float wait, bool click);

 protected:
  explicit VideoMenu_ScrollRectSnap(float itemWidth) : oneItemWith(itemWidth) {}

 private:
  VideoMenu_ObjectManager& Manager();
  void Settle();
};

class qv_b_eng_sub2_Menu_ObjectManager final : public VideoMenu_ObjectManager {
 public:
  qv_b_eng_sub2_Menu_ObjectManager() : VideoMenu_ObjectManager(kSongMenu) {}
};
class Sub2_Menu_ScrollRectSnap final : public VideoMenu_ScrollRectSnap {
 public:
  Sub2_Menu_ScrollRectSnap() : VideoMenu_ScrollRectSnap(kSongMenu.itemWidth) {}
};
class qv_b_eng_sub3_Menu_ObjectManager final : public VideoMenu_ObjectManager {
 public:
  qv_b_eng_sub3_Menu_ObjectManager() : VideoMenu_ObjectManager(kChantMenu) {}
};
class Sub3_Menu_ScrollRectSnap final : public VideoMenu_ScrollRectSnap {
 public:
  Sub3_Menu_ScrollRectSnap() : VideoMenu_ScrollRectSnap(kChantMenu.itemWidth) {}
};
