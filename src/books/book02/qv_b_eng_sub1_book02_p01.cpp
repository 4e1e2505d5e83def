/*
 * Adds a character's animation to the narration inherited from the page 6 class, through three
 * overridden hooks.
 */
#include "books/book02/qv_b_eng_sub1_book02_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book02_p01::StartState() { PlayLooping(firstClip, "idle_1"); }

void qv_b_eng_sub1_book02_p01::ThirdLineStarts() { firstClip->SetSequence("play_1", true); }

void qv_b_eng_sub1_book02_p01::AddClipCallbacks() {
  AddStopPlayCallback(firstClip, &qv_b_eng_sub1_book02_p01::FirstClip_Callback);
}

// Idle passes end here too, so the name is checked: without it the first "idle_1" pass would
// already switch to "idle_2", before the third line.
void qv_b_eng_sub1_book02_p01::FirstClip_Callback(eng::FrameAnimationPlayer& clip) {
  if (IsPassEnd(clip, "play_1")) clip.SetSequence("idle_2", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book02_p01>("qv_b_eng_sub1_book02_p01")
                            .BaseName("qv_b_eng_sub1_book02_p06")
                            .BaseName("BookPage")
                            .Field("firstClip", &qv_b_eng_sub1_book02_p01::firstClip);
