/*
 * Runs a hurt animation and two narration lines side by side, neither waiting for the other.
 * StartState sets the clip going and its pass-end callback moves it on to idling, while Opening
 * schedules TagSoundCall, from which the lines chain through their steps to the go-on signal.
 */
#include "books/book03/qv_b_eng_sub1_book03_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book03_p01::StartState() { PlayLooping(firstClip, "play_1"); }

void qv_b_eng_sub1_book03_p01::Opening() {
  // Indices 0, 2, 4 and 6 give entries 0 to 3, so index 4 waits 0.6 s. The sign needs its own
  // test: -1 / 2 is 0 and would pass the size check.
  size_t index = static_cast<size_t>(pageNum / 2);
  if (pageNum < 0 || index >= tagSndTime.size())
    throw eng::StepError("no wait before the tag sound of page index " + std::to_string(pageNum));
  Invoke("TagSoundCall", tagSndTime[index]);
}

void qv_b_eng_sub1_book03_p01::TagSoundCall() {
  PlaySoundKey(PageKey("_tag"), 1.f, false);
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book03_p01::SecondLine));
}

void qv_b_eng_sub1_book03_p01::SecondLine() {
  CaptionOff();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book03_p01::LinesDone));
}

void qv_b_eng_sub1_book03_p01::LinesDone() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

void qv_b_eng_sub1_book03_p01::AddClipCallbacks() {
  AddStopPlayCallback(firstClip, &qv_b_eng_sub1_book03_p01::FirstClip_Callback);
}

void qv_b_eng_sub1_book03_p01::FirstClip_Callback(eng::FrameAnimationPlayer& clip) {
  // The hurt plays once, whatever the sounds do.
  if (IsPassEnd(clip, "play_1")) clip.SetSequence("idle_1", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book03_p01>("qv_b_eng_sub1_book03_p01")
                            .BaseName("BookPage")
                            .Field("firstClip", &qv_b_eng_sub1_book03_p01::firstClip)
                            .Method("TagSoundCall", &qv_b_eng_sub1_book03_p01::TagSoundCall);
