/*
 * Turns the pass ends of the second clip into the book's ending, with an inherited flag as the
 * memory between calls.
 */
#include "books/book02/qv_b_eng_sub1_book02_p10.h"

#include "platform/assets/registry.h"
#include "platform/services/services.h"

void qv_b_eng_sub1_book02_p10::SecondClip_Callback(eng::FrameAnimationPlayer& clip) {
  if (IsPassEnd(clip, "idle_1")) {
    clip.SetSequence("idle_2", true);
    PlaySoundKey("snoze", 1.f, true);
  } else if (IsPassEnd(clip, "idle_2")) {
    eng::Debug::Log(isSecondIdle2 ? "True" : "False");
    // "idle_2" keeps repeating, so its pass end comes again; the flag lets only the first one
    // light the star.
    if (isSecondIdle2) return;
    isSecondIdle2 = true;
    objectManager->StarArrowControll("back", true);
  }
}

static const auto reg = eng::Register<qv_b_eng_sub1_book02_p10>("qv_b_eng_sub1_book02_p10")
                            .BaseName("qv_b_eng_sub1_book02_p05")
                            .BaseName("qv_b_eng_sub1_book02_p02")
                            .BaseName("BookPage");
