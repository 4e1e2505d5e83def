#pragma once
// The book shelf scene's controller: sets every book item's state from the saved per-book
// lists, slides the train in on a first visit or reopens it at the book last played, starts the
// shelf's sounds, turns the background wheel and warns on phones when there is no network. The
// items and the snap reach the trash button, the sprites and the audio controller through it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Data_Controll.h"
#include "menus/BookItemState.h"
#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/routine/routine.h"
#include "platform/ui/selectable.h"
#include "sound/Audio_Controller.h"

class BookState_Controller;

class qv_b_eng_sub1_Menu_ObjectManager : public eng::Component {
 public:
  using DelayedAction = std::pair<float, std::function<void()>>;

  // ---- set in the scene ----
  eng::Ref<eng::RectTransform> scrollViewRT;  // its object carries the scroll view and the snap
  eng::Ref<eng::GameObject> itemParent;       // the train: the locomotive, then books 1 to 10
  eng::Ref<eng::Button> trash_Button;
  eng::Ref<eng::RectTransform> bgWheel;
  float wheel_speed = 60;        // seconds per turn of the background wheel
  eng::Ref<eng::Toggle> toggle;  // the music toggle
  std::vector<std::shared_ptr<const eng::Sprite>> frontSpr, backSpr;  // three wagon pictures each
  std::vector<std::shared_ptr<const eng::Sprite>> bookImgSpr;         // covers, index = book - 1

  // ---- found or built ----
  eng::Ref<Data_Controll> dataControll;
  eng::Ref<Audio_Controller> audioCon;
  eng::Ref<AudioList> audioList;
  std::vector<eng::Ref<BookState_Controller>> itemBookState_ControllerList;
  std::vector<BookItemState> itemStateList;
  SoundNameTable soundNameDic{{"touch", "BtnSnd"},
                              {"bgm", "bgm"},
                              {"drag", "Drag"},
                              {"select", "Select"},
                              {"first_effect", "First_Effect"},
                              {"recycle", "sub1_recycle"}};

  eng::Ref<Audio_Controller> AudioCon() const { return audioCon; }

  void Awake() override;
  void OnDisable() override;

  // The click, then after its length the action (none: the click alone).
  void TouchSndFn(std::function<void()> CallFn1);
  void Pause_BG();
  bool NetworkChecking() const;

  eng::Routine InitSoundPlay();
  eng::Routine NaSoundDelayCall(DelayedAction param);

 private:
  void StartMusic();
};

// Plays a sound key of the scene's sound-name table through the scene's sound player, at
// volume 1. Ends the step when the table or the clip list is not there yet, or lacks the key.
std::shared_ptr<Sound> PlayShelfSound(const Audio_Controller& audioCon, const std::string& key, bool loop);
