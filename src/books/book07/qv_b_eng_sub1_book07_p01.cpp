/*
 * Runs a question and its answer as a chain of narration steps: each line is given the step that
 * follows it, so the star lights only when both lines have been through, without any touch.
 */
#include "books/book07/qv_b_eng_sub1_book07_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book07_p01::StartState() { PlayLooping(first_clip, "idle_1"); }

void qv_b_eng_sub1_book07_p01::Opening() {
  first_clip->SetSequence("idle_1", true);
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book07_p01::Answer), 0.5f);
}

void qv_b_eng_sub1_book07_p01::Answer() {
  CaptionOff();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book07_p01::Done), 0.5f);
}

void qv_b_eng_sub1_book07_p01::Done() {
  objectManager->StarArrowControll("right", true);
  CaptionOff();
}

static const auto reg = eng::Register<qv_b_eng_sub1_book07_p01>("qv_b_eng_sub1_book07_p01")
                            .BaseName("BookPage")
                            .Field("first_clip", &qv_b_eng_sub1_book07_p01::first_clip);
