/*
 * The animation side of a weather page: TapPage's press starts "play_1", and the callback here
 * moves the clip on to "idle_2" without waiting for the narration.
 */
#include "books/book09/qv_b_eng_sub1_book09_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book09_p01::AddClipCallbacks() {
  AddStopPlayCallback(clip, &qv_b_eng_sub1_book09_p01::FirstClip_Callback);
}

void qv_b_eng_sub1_book09_p01::FirstClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (IsPassEnd(_Clip, "play_1")) _Clip.SetSequence("idle_2", true);
}

// clip and touchBtn are declared in TapPage but listed here, as the registered base is BookPage.
static const auto reg = eng::Register<qv_b_eng_sub1_book09_p01>("qv_b_eng_sub1_book09_p01")
                            .BaseName("BookPage")
                            .Field("first_blink", &qv_b_eng_sub1_book09_p01::first_blink)
                            .Field("clip", &qv_b_eng_sub1_book09_p01::clip)
                            .Field("touchBtn", &qv_b_eng_sub1_book09_p01::touchBtn)
                            .Method("FirstBtnClickFn", &qv_b_eng_sub1_book09_p01::FirstBtnClickFn);
