#pragma once
// Book 09's single-button pages: an opening line with the button already open, and at the
// press the line is cut, the animation plays its tap sequence, "collect" sounds and the page
// goes on (an answer line, or the go-on signal at once). The page classes give the highlight,
// the lines and what follows the press.
#include <optional>
#include <string>

#include "platform/anim/frame_animation_player.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class TapPage : public BookPage {
 public:
  eng::Ref<eng::FrameAnimationPlayer> clip;
  eng::Ref<eng::Button> touchBtn;

 protected:
  void StartState() override;
  void Opening() override;
  // The press on touchBtn.
  void Press();

  // The highlight over the button; both are optional.
  virtual void HighlightOn() = 0;
  virtual void HighlightOff() = 0;
  // The weather's looping ambience, started at the opening into the effect slot.
  virtual bool HasAmbience() const { return true; }
  virtual std::string OpeningLine() const = 0;
  virtual std::string TapSequence() const = 0;
  // After "collect": the answer line, whose end is the go-on signal; nothing when there is none.
  virtual std::optional<std::string> AnswerLine() const = 0;

 private:
  void Answered();
};
