#pragma once
// The page lifecycle that every page component of a book builds on: set up on activation,
// open after the clip list exists (at least two end-of-frame waits on a first activation, one
// after replay), play lines by sound key and chain the next step on each clip's length, and
// stop everything on deactivation. A page class gives its start state (InitPage) and its
// narration chain (Opening); the rest is here.
//
// Pending work lives in step routines of the page, started and stopped by name:
// "InitSoundPlay" (the opening), "NaSoundDelayCall" (a delayed step), "InitPlayGAF" and
// "NextPage". Every CallSndFn stops "NaSoundDelayCall" first, so at most one chain step waits
// as long as a page starts that routine only through CallSndFn or after stopping the name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/frame_animation_player.h"
#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"
#include "reader/BookController.h"
#include "sound/Audio_Controller.h"

class BookPage : public eng::Component {
 public:
  eng::Ref<BookController> objectManager;
  bool isInit = false;
  eng::Ref<AudioList> audioList;
  eng::Ref<Audio_Controller> audioCon;
  int pageNum = 0;

  bool IsInit() const { return isInit; }
  void IsInit(bool value) { isInit = value; }

  // Page classes that override these call the base first.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Caption off, the page's start state (StartState), isInit = true, then "InitSoundPlay".
  // Starts no sound and no tween: a backward turn stops the old page after this has run.
  virtual void InitPage();
  // Restarts the page in place (the replay button, through the controller).
  virtual void ResetPage();

  eng::Routine InitSoundPlay();
  // Plays one line or effect by sound key; with CallFn1, runs it delay seconds after the clip's
  // length. Stopping the sound does not cancel that step; a newer CallSndFn does.
  std::shared_ptr<Sound> CallSndFn(const std::string& sndName, std::function<void()> CallFn1, float delay);
  std::shared_ptr<Sound> CallSndFn(const std::string& sndName, std::function<void()> CallFn1) {
    return CallSndFn(sndName, std::move(CallFn1), 0.f);
  }
  // A sound by key straight through the scene's sound player: in no slot of the audio
  // controller, and no pending step of the page is dropped.
  std::shared_ptr<Sound> PlaySoundKey(const std::string& sndName, float volume, bool loop);
  // Stops the music slot's sound and puts a new looping one of this key there.
  void ReplaceMusic(const std::string& sndName, float volume);
  eng::Routine NaSoundDelayCall(DelayedAction param);
  eng::Routine InitPlayGAF(std::pair<eng::Ref<eng::FrameAnimationPlayer>, std::string> param);
  eng::Routine NextPage();

  // The caption hidden; also a chain step (Step(&BookPage::CaptionOff)).
  void CaptionOff();

  static int IntParseFast(const std::string& value);
  // The number in the second "_"-separated part of an object name ("Btn_02" gives 2), or
  // nothing when that part is missing or not all digits.
  static std::optional<int> NameNumber(const std::string& name);
  // The page sound key of this page: "p" + (pageNum + 1) in two digits + suffix.
  std::string PageKey(const std::string& suffix) const;
  // The same with a number in two digits after the suffix: PageKey("_num", 3) is "pNN_num03".
  std::string PageKey(const std::string& suffix, int number) const;

 protected:
  // The narration chain, run by the opening once the clip list is there, audioCon is taken,
  // narration and effect are stopped and pageNum is read.
  virtual void Opening() {}
  // The page's visuals as they are before the opening.
  virtual void StartState() {}
  // Pass-end callbacks: add them in AddClipCallbacks (before the first frame); they are removed
  // when the page is destroyed.
  virtual void AddClipCallbacks() {}
  void AddStopPlayCallback(const eng::Ref<eng::FrameAnimationPlayer>& clip,
                           std::function<void(eng::FrameAnimationPlayer&)> callback);
  // A member of the page as the callback; it runs only while the page is alive.
  template <class P>
  void AddStopPlayCallback(const eng::Ref<eng::FrameAnimationPlayer>& clip,
                           void (P::*fn)(eng::FrameAnimationPlayer&)) {
    eng::Ref<P> self(static_cast<P*>(this));
    AddStopPlayCallback(clip, [self, fn](eng::FrameAnimationPlayer& c) {
      if (P* p = self.get()) (p->*fn)(c);
    });
  }
  // A narration line: its caption shown, the line played and kept in the narration slot, next
  // run delay seconds after the clip's length.
  void NarrationLine(const std::string& sndName, std::function<void()> next, float delay = 0);
  // Whether a stop-play event is the end of a looping pass of the named sequence (not a stop).
  static bool IsPassEnd(const eng::FrameAnimationPlayer& clip, const std::string& sequence);
  // A character's start: the sequence playing at once, looping, played on activation, its
  // object shown.
  static void PlayLooping(const eng::Ref<eng::FrameAnimationPlayer>& clip, const std::string& sequence);
  // The clip name and clip of a sound key through the book's sound-name table; a missing one
  // ends the step.
  std::pair<std::string, std::shared_ptr<const eng::AudioClip>> ClipOf(const std::string& sndName) const;
  // The element at a 0-based index of a list the scene fills (what names the list): an index
  // outside it, or an element that is gone, ends the step.
  template <class T>
  T& Element(const std::vector<eng::Ref<T>>& list, int index, const char* what) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
      throw eng::StepError(std::string("no element ") + std::to_string(index) + " in " + what + " of " +
                           DescribeForError());
    return list[static_cast<size_t>(index)].checked();
  }
  // A step of a chain, as a delayed action: it runs only while this page is alive.
  template <class P>
  std::function<void()> Step(void (P::*fn)()) {
    eng::Ref<P> self(static_cast<P*>(this));
    return [self, fn] {
      if (P* p = self.get()) (p->*fn)();
    };
  }

 private:
  // The controller's clip list, or null while the controller has not taken its audio
  // controller yet (a page stored active must not open before it has).
  eng::Ref<AudioList> ControllerClipList() const;
  void StopPending();

  std::vector<std::pair<eng::Ref<eng::FrameAnimationPlayer>, int>> clipCallbacks_;
};
