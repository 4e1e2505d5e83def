/*
 * Plays two narration lines and changes the animals' sequence between them. The change sits in the
 * step that follows the first line, so it keeps time with the sound and not with a timer; with an
 * empty list the loops do nothing and the lines still play.
 */
#include "books/book03/qv_b_eng_sub1_book03_p09.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book03_p09::StartState() {
  for (auto& clip : animalClip) PlayLooping(clip, "idle_1");
}

void qv_b_eng_sub1_book03_p09::Opening() {
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book03_p09::SecondLine));
}

void qv_b_eng_sub1_book03_p09::SecondLine() {
  CaptionOff();
  for (auto& clip : animalClip) clip->SetSequence("idle_2", true);
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book03_p09::LinesDone));
}

void qv_b_eng_sub1_book03_p09::LinesDone() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book03_p09>("qv_b_eng_sub1_book03_p09")
                            .BaseName("BookPage")
                            .Field("animalClip", &qv_b_eng_sub1_book03_p09::animalClip);
