/*
 * Fills in the drag flow's virtual steps for the last page: a placement also silences the effect
 * sounds, and the thanks line leads to the closing sound.
 */
#include "books/book03/qv_b_eng_sub1_book03_p10.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book03_p10::StopForPlacement() {
  audioCon->NaSndStop();
  audioCon->FxSndStop();
  CaptionOff();
}

void qv_b_eng_sub1_book03_p10::Thanked() {
  CaptionOff();
  CallSndFn("end", nullptr);
  objectManager->StarArrowControll("back", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book03_p10>("qv_b_eng_sub1_book03_p10")
                            .BaseName("qv_b_eng_sub1_book03_p02")
                            .BaseName("BookPage");
