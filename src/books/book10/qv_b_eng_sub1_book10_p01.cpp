/*
 * Plays the page as a relay between narration and animation: the first line's end calls Kick, the
 * end of the "play_1" pass calls FirstClip_Callback, and the second line's end calls Done. The
 * go-on signal depends on each link, so a pass end that is not reported leaves the page waiting.
 */
#include "books/book10/qv_b_eng_sub1_book10_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book10_p01::AddClipCallbacks() {
  AddStopPlayCallback(clip, &qv_b_eng_sub1_book10_p01::FirstClip_Callback);
}

void qv_b_eng_sub1_book10_p01::StartState() { PlayLooping(clip, "idle_1"); }

void qv_b_eng_sub1_book10_p01::Opening() {
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book10_p01::Kick));
}

void qv_b_eng_sub1_book10_p01::Kick() {
  CaptionOff();
  clip->SetSequence("play_1", true);
  // The ball's sound, the one page 6 plays as well.
  audioCon->NaSndItem(CallSndFn("p06_animal", nullptr));
}

void qv_b_eng_sub1_book10_p01::FirstClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (!IsPassEnd(_Clip, "play_1")) return;
  // Leaving "play_1" also keeps later pass ends from starting the line again.
  _Clip.SetSequence("idle_2", true);
  // Cuts the ball's sound, which Kick put into the narration slot.
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book10_p01::Done));
}

void qv_b_eng_sub1_book10_p01::Done() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book10_p01>("qv_b_eng_sub1_book10_p01")
                            .BaseName("BookPage")
                            .Field("clip", &qv_b_eng_sub1_book10_p01::clip);
