/*
 * Runs the coat scene and then the snow scene as a chain of narration steps, in which the end of a
 * line starts the next step. StartState puts scene, clips and buttons back for a new run, and
 * Opening opens the coat button. The coat press replaces what is left of the opening and leads
 * through PlayScene to SnowOpen. From there the snow press and the pass-end callbacks form a loop,
 * with the snow button's interactable flag as its lock.
 */
#include "books/book09/qv_b_eng_sub1_book09_p08.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book09_p08::Awake() {
  BookPage::Awake();
  // The order of the group's children fixes the scene numbers: ShowScene(1) shows the second
  // child.
  for (eng::GameObject* child : flash_group->liveChildren()) flashList.emplace_back(child);
  ShowScene(0);
}

void qv_b_eng_sub1_book09_p08::ShowScene(size_t scene) {
  for (size_t i = 0; i < flashList.size(); ++i) flashList[i]->SetActive(i == scene);
}

// Both buttons are hidden and locked here and come back one at a time: the coat in Opening, the
// snow in SnowOpen.
void qv_b_eng_sub1_book09_p08::StartState() {
  ShowScene(0);
  for (auto& c : clip) PlayLooping(c, "idle_1");
  if (second_blink) second_blink->CancleTween();
  for (auto& button : touchBtn) {
    button->interactable = false;
    button->gameObject().SetActive(false);
  }
  largeSnow_clip->gameObject().SetActive(false);
}

void qv_b_eng_sub1_book09_p08::Opening() {
  ShowScene(0);
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book09_p08::OpeningSecondLine), 0.5f);
  eng::Button& coat = *touchBtn.at(0);
  coat.interactable = true;
  coat.gameObject().SetActive(true);
  if (second_blink) second_blink->ResetEffect(true);
}

void qv_b_eng_sub1_book09_p08::OpeningSecondLine() {
  CaptionOff();
  NarrationLine(PageKey("_na03"), Step(&BookPage::CaptionOff));
}

// Can come during either opening line or after both. The lock is set first, so one run takes one
// coat press.
void qv_b_eng_sub1_book09_p08::SecondBtnClickFn() {
  touchBtn.at(0)->interactable = false;
  if (second_blink) second_blink->CancleTween();
  clip.at(0)->SetSequence("idle_2", true);
  // Drops the opening's pending steps; a line still playing goes on under the next one.
  CallSndFn("collect", nullptr);
  NarrationLine(PageKey("_na04"), Step(&qv_b_eng_sub1_book09_p08::PlayScene), 0.5f);
}

void qv_b_eng_sub1_book09_p08::PlayScene() {
  CaptionOff();
  ShowScene(1);
  NarrationLine(PageKey("_na05"), Step(&qv_b_eng_sub1_book09_p08::SnowOpen));
}

// Reached when the "_na05" line ends; until then the snow button stays hidden and cannot be
// pressed.
void qv_b_eng_sub1_book09_p08::SnowOpen() {
  CaptionOff();
  eng::Button& snow = *touchBtn.at(1);
  snow.interactable = true;
  snow.gameObject().SetActive(true);
  CallSndFn("end", nullptr);
  objectManager->StarArrowControll("back", true);
}

// One press starts two animations that end separately: ThirdClip_Callback returns clip 1 to
// "idle_1", while LargeSnowClip_Callback hides the big snow and unlocks the button. The next press
// therefore waits for the big snow, not for clip 1.
void qv_b_eng_sub1_book09_p08::ThirdBtnClickFn() {
  touchBtn.at(1)->interactable = false;
  clip.at(1)->SetSequence("play_1", true);
  largeSnow_clip->gameObject().SetActive(true);
  StartCoroutine("InitPlayGAF", InitPlayGAF({largeSnow_clip, "play_1"}));
  CallSndFn("fun", nullptr);
}

void qv_b_eng_sub1_book09_p08::ThirdClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (IsPassEnd(_Clip, "play_1")) _Clip.SetSequence("idle_1", true);
}

void qv_b_eng_sub1_book09_p08::LargeSnowClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (!IsPassEnd(_Clip, "play_1")) return;
  _Clip.Stop();
  _Clip.gameObject().SetActive(false);
  // The snow can be played again.
  touchBtn.at(1)->interactable = true;
}

void qv_b_eng_sub1_book09_p08::AddClipCallbacks() {
  // Clip 0 gets no callback, as nothing waits for the coat's animation.
  AddStopPlayCallback(clip.at(1), &qv_b_eng_sub1_book09_p08::ThirdClip_Callback);
  AddStopPlayCallback(largeSnow_clip, &qv_b_eng_sub1_book09_p08::LargeSnowClip_Callback);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book09_p08>("qv_b_eng_sub1_book09_p08")
                            .BaseName("BookPage")
                            .Field("flash_group", &qv_b_eng_sub1_book09_p08::flash_group)
                            .Field("second_blink", &qv_b_eng_sub1_book09_p08::second_blink)
                            .Field("clip", &qv_b_eng_sub1_book09_p08::clip)
                            .Field("touchBtn", &qv_b_eng_sub1_book09_p08::touchBtn)
                            .Field("largeSnow_clip", &qv_b_eng_sub1_book09_p08::largeSnow_clip)
                            .Method("SecondBtnClickFn", &qv_b_eng_sub1_book09_p08::SecondBtnClickFn)
                            .Method("ThirdBtnClickFn", &qv_b_eng_sub1_book09_p08::ThirdBtnClickFn);
