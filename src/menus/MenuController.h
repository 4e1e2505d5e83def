#pragma once
// What the menu controllers share: the scene's audio controller, the clip list once it is
// there, the menu's sound-name table and the click-delayed action. Not a component of its own.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/routine/routine.h"
#include "sound/Audio_Controller.h"

class MenuController : public eng::Component {
 public:
  using CallFn = std::function<void()>;

  eng::Ref<Audio_Controller> audioCon;
  eng::Ref<AudioList> audioList;
  std::shared_ptr<const SoundNameTable> soundNameDic;

  eng::Ref<Audio_Controller> AudioCon() const { return audioCon; }

  // Plays the click and, with an action, runs it when the click has played; a new press drops
  // the pending action. Before the menu's sounds have started a press is ignored.
  void TouchSndFn(CallFn CallFn1);
  eng::Routine NaSoundDelayCall(std::pair<float, CallFn> param);

  // The table is handed to the controller and the clip list is there: the menu's sounds play.
  bool SoundsReady() const { return soundsReady_ && audioList; }
  // Plays a sound key of the menu's table at volume 1.
  std::shared_ptr<Sound> PlayKey(const std::string& key, bool loop);

 protected:
  explicit MenuController(SoundNameTable table)
      : soundNameDic(std::make_shared<const SoundNameTable>(std::move(table))) {}

  // Finds the audio controller on the object tagged "ObjectManager".
  void FindAudioCon();
  // Waits for the end of the frame, then for the controller's clip list, then one more end of
  // frame; the clip list is taken from the controller.
  eng::Routine WaitForClipList();
  // The table handed to the controller: the menu's sounds may play from now on.
  void HandOverTable();
  // Stops the music slot and plays "bgm" looped as the music.
  void StartMusic();

 private:
  bool soundsReady_ = false;
};
