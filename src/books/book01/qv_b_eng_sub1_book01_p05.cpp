#include "books/book01/qv_b_eng_sub1_book01_p05.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book01_p05::AddClipCallbacks() {
  AddStopPlayCallback(firstClip, &qv_b_eng_sub1_book01_p05::FirstClip_Callback);
}

void qv_b_eng_sub1_book01_p05::FirstClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  // Only the end of a looping pass of "play_1"; a stop during it does nothing.
  if (IsPassEnd(_Clip, "play_1")) _Clip.SetSequence("idle_2", true);
}

void qv_b_eng_sub1_book01_p05::Ending() {
  CallSndFn("end", nullptr, 0);
  objectManager->StarArrowControll("back", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book01_p05>("qv_b_eng_sub1_book01_p05")
                            .BaseName("qv_b_eng_sub1_book01_p01")
                            .BaseName("BookPage");
