#include "books/book09/TapPage.h"

void TapPage::StartState() {
  clip->SetSequence("idle_1", true);
  clip->playAutomatically = true;
  clip->wrapMode = eng::WrapMode::Loop;
  clip->gameObject().SetActive(true);
  HighlightOff();
  // The button stays shown; only whether it can be pressed changes.
  touchBtn->interactable = false;
}

void TapPage::Opening() {
  if (HasAmbience()) audioCon->FxSndItem(PlayKey(PageKey("_fx"), true));
  audioCon->NaSndStop();
  objectManager->NaSubVisible(true, OpeningLine());
  audioCon->NaSndItem(CallSndFn(OpeningLine(), Step(&TapPage::LineDone)));
  // The child may press during the line.
  touchBtn->interactable = true;
  HighlightOn();
}

void TapPage::LineDone() { objectManager->NaSubVisible(false, std::nullopt); }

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
  objectManager->NaSubVisible(true, *answer);
  audioCon->NaSndItem(CallSndFn(*answer, Step(&TapPage::Answered)));
}

void TapPage::Answered() {
  objectManager->NaSubVisible(false, std::nullopt);
  objectManager->StarArrowControll("right", true);
}
