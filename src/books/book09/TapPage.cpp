#include "books/book09/TapPage.h"

void TapPage::StartState() {
  PlayLooping(clip, "idle_1");
  HighlightOff();
  // The button stays shown; only whether it can be pressed changes.
  touchBtn->interactable = false;
}

void TapPage::Opening() {
  if (HasAmbience()) audioCon->FxSndItem(PlaySoundKey(PageKey("_fx"), 1.f, true));
  audioCon->NaSndStop();
  NarrationLine(OpeningLine(), Step(&BookPage::CaptionOff));
  // The child may press during the line.
  touchBtn->interactable = true;
  HighlightOn();
}

void TapPage::Press() {
  audioCon->NaSndStop();
  touchBtn->interactable = false;
  HighlightOff();
  clip->SetSequence(TapSequence(), true);
  std::optional<std::string> answer = AnswerLine();
  if (!answer) {
    // The opening line's caption-off is dropped with the line: its caption stays up.
    CallSndFn("collect", [] {});
    objectManager->StarArrowControll("right", true);
    return;
  }
  // Drops the opening line's caption-off; the answer's caption takes its place.
  CallSndFn("collect", nullptr);
  NarrationLine(*answer, Step(&TapPage::Answered));
}

void TapPage::Answered() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}
