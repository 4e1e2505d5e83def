/*
 * Fills in the shape game for a page where the words dress its characters. WordChosen counts the
 * taps on words 0 and 2, and WordPlaced uses that count to choose what the first character shows
 * when a picture lands. StartRide then brings up a third flash layer and starts the vehicle, and
 * ThirdClip_Callback lights the right arrow's star at the end of the pass.
 */
#include "books/book06/qv_b_eng_sub1_book06_p02.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book06_p02::StartState() {
  // Without this reset a replay after a full run would count on from 2 to 3, and no case for words
  // 0 and 2 in WordPlaced would match.
  childClipIndex = 0;
  ShapePage::StartState();
}

// Kept apart from ShowStage because the flash group has a layer, 2, that belongs to the ride and
// has no background or content of its own.
void qv_b_eng_sub1_book06_p02::ShowFlash(size_t layer) {
  for (size_t i = 0; i < flashList.size(); ++i) flashList[i]->SetActive(i == layer);
}

void qv_b_eng_sub1_book06_p02::ShowStage(size_t stage) {
  for (size_t i = 0; i < bgList.size(); ++i) {
    bgList[i]->SetActive(i == stage);
    contentList.at(i)->SetActive(i == stage);
  }
  ShowFlash(stage);
}

void qv_b_eng_sub1_book06_p02::StartClips() {
  PlayLooping(first_clip, "idle_1");
  for (auto& c : second_clip) PlayLooping(c, "idle_1");
  // The vehicle waits on its ride.
  third_clip->SetSequence("play_1", false);
  third_clip->playAutomatically = false;
  third_clip->wrapMode = eng::WrapMode::Loop;
  third_clip->gameObject().SetActive(true);
}

void qv_b_eng_sub1_book06_p02::WordChosen(int k) {
  if (k == 0 || k == 2) ++childClipIndex;
}

void qv_b_eng_sub1_book06_p02::WordPlaced(int k) {
  // The picture vanishes into its character, who shows what it has on.
  moverList.at(static_cast<size_t>(k))->gameObject().SetActive(false);
  // Words 0 and 2 share the first character, so the order matters: word 0 first gives a count of 1
  // and "idle_2", then word 2 makes it 2 and gives "idle_4". Starting with word 2 gives "idle_3"
  // and then "idle_4". Word 1 changes only the second character and is not counted.
  if (k == 0 && childClipIndex < 2)
    second_clip.at(0)->SetSequence("idle_2", true);
  else if (k == 2 && childClipIndex < 2)
    second_clip.at(0)->SetSequence("idle_3", true);
  else if ((k == 0 || k == 2) && childClipIndex == 2)
    second_clip.at(0)->SetSequence("idle_4", true);
  else if (k == 1)
    second_clip.at(1)->SetSequence("idle_2", true);
}

void qv_b_eng_sub1_book06_p02::StartRide() {
  // The vehicle's layer is shown before the coroutine that plays its clip is started.
  ShowFlash(2);
  StartCoroutine("InitPlayGAF", InitPlayGAF({third_clip, "play_1"}));
}

void qv_b_eng_sub1_book06_p02::AddClipCallbacks() {
  AddStopPlayCallback(third_clip, &qv_b_eng_sub1_book06_p02::ThirdClip_Callback);
}

void qv_b_eng_sub1_book06_p02::ThirdClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  // Other stops of the clip are ignored, so the star waits for a full pass of the ride.
  if (!IsPassEnd(_Clip, "play_1")) return;
  _Clip.GotoAndStop(_Clip.frameCount());
  objectManager->StarArrowControll("right", true);
}

static const auto reg = [] {
  auto r = eng::Register<qv_b_eng_sub1_book06_p02>("qv_b_eng_sub1_book06_p02").BaseName("BookPage");
  ShapePageFields(r)
      .Field("first_clip", &qv_b_eng_sub1_book06_p02::first_clip)
      .Field("second_clip", &qv_b_eng_sub1_book06_p02::second_clip)
      .Field("third_clip", &qv_b_eng_sub1_book06_p02::third_clip);
  return true;
}();
