/*
 * Each narration line is handed the step to run after it, so the page moves itself from Opening to
 * LinesDone, and each later step takes the old caption down before anything else happens.
 */
#include "books/book02/qv_b_eng_sub1_book02_p06.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book02_p06::Opening() {
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book02_p06::SecondLine));
}

void qv_b_eng_sub1_book02_p06::SecondLine() {
  CaptionOff();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book02_p06::ThirdLine));
}

void qv_b_eng_sub1_book02_p06::ThirdLine() {
  CaptionOff();
  ThirdLineStarts();
  NarrationLine(PageKey("_na03"), Step(&qv_b_eng_sub1_book02_p06::LinesDone));
}

void qv_b_eng_sub1_book02_p06::LinesDone() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

static const auto reg =
    eng::Register<qv_b_eng_sub1_book02_p06>("qv_b_eng_sub1_book02_p06").BaseName("BookPage");
