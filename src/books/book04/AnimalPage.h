#pragma once
// What book 04's animal pages share: the child hears an animal's cry and a listen line while
// the animal loops its "idle_1", taps the button, the animal plays its act and lines name it,
// ending with the go-on signal. The button is hidden until the opening; it shows and takes a
// tap from the first moment of the cry, and after the tap stays shown without taking another.
#include <string>
#include <vector>

#include "platform/anim/frame_animation_player.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/selectable.h"
#include "reader/BookObjectManagers.h"
#include "reader/BookPage.h"

class AnimalPage : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> childClip;   // "idle_1"; "idle_2" from the last naming line
  eng::Ref<eng::FrameAnimationPlayer> animalClip;  // "idle_1"; the act "play_1"; then "idle_2"
  eng::Ref<eng::Button> touchBtn;

  // The pass-end callback on animalClip: after one full pass of the act, "idle_2".
  void AnimalClip_Callback(eng::FrameAnimationPlayer& clip);

 protected:
  qv_b_eng_sub1_book04_objectManager& Manager() const {
    return BookControllerAs<qv_b_eng_sub1_book04_objectManager>(objectManager);
  }
  // Both clips in "idle_1", looping, shown; the button hidden and not interactable.
  void StartClipsAndButton();
  void Opening() override;
  void AddClipCallbacks() override;
  virtual void ShowHighlights() = 0;
  virtual void HideHighlights() = 0;
  // The start of every tap: caption off, the cry or listen line cut, highlights off, and the
  // button takes no further tap (it stays shown).
  void TapStart();
  // The lines that name the animal, each with its caption, then the go-on signal. The first
  // starts at once, the second firstDelay after the first's clip has ended, each later one as
  // the one before ends; BeforeLastLine runs just before the last.
  void StartNaming(std::vector<std::string> keys, float firstDelay);
  virtual void BeforeLastLine();
  // A particle burst: its object activated (the system starts as its object does). A missing
  // one is reported and the page goes on without it.
  void Burst(const eng::Ref<eng::ParticleSystem>& particle, const std::string& step,
             const std::string& which);
  static void Quiet(const eng::Ref<eng::ParticleSystem>& particle);

 private:
  void Listen();
  void HideCaption();
  void NextNamingLine();

  std::vector<std::string> naming_;
  size_t namingAt_ = 0;
  float namingDelay_ = 0;
};
