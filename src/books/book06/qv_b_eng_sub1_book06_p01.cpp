/*
 * Fills in the shape game for pages with two clips, using the clip index as the stage index.
 * StartRide sets the vehicle going, and SecondClip_Callback ends the page when that pass is over.
 */
#include "books/book06/qv_b_eng_sub1_book06_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book06_p01::ShowStage(size_t stage) {
  // Each of the three lists needs an entry for every clip; at() throws when one is shorter.
  for (size_t i = 0; i < clip.size(); ++i) {
    bgList.at(i)->SetActive(i == stage);
    flashList.at(i)->SetActive(i == stage);
    contentList.at(i)->SetActive(i == stage);
  }
}

void qv_b_eng_sub1_book06_p01::StartClips() {
  for (auto& c : clip) PlayLooping(c, "idle_1");
}

void qv_b_eng_sub1_book06_p01::StartRide() { clip.at(1)->SetSequence("play_1", true); }

void qv_b_eng_sub1_book06_p01::AddClipCallbacks() {
  AddStopPlayCallback(clip.at(1), &qv_b_eng_sub1_book06_p01::SecondClip_Callback);
}

void qv_b_eng_sub1_book06_p01::SecondClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  // One pass of the ride, not a stop and not the idle before it.
  if (!IsPassEnd(_Clip, "play_1")) return;
  _Clip.GotoAndStop(_Clip.frameCount());
  // pageNum counts from 0, so 4 is the fifth page.
  if (pageNum == 4) {
    CallSndFn("end", nullptr);
    objectManager->StarArrowControll("back", true);
  } else {
    objectManager->StarArrowControll("right", true);
  }
}

static const auto reg = [] {
  // The builder needs a name because ShapePageFields takes it by non-const reference, which a
  // temporary cannot bind to.
  auto r = eng::Register<qv_b_eng_sub1_book06_p01>("qv_b_eng_sub1_book06_p01").BaseName("BookPage");
  ShapePageFields(r).Field("clip", &qv_b_eng_sub1_book06_p01::clip);
  return true;
}();
