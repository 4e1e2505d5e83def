/*
 * Runs a search page whose press branches on BallPage. An animal page goes from the line to
 * AnimalSound and then Found; the ball page goes from the line straight to Found and plays its
 * sound on a separate timer. Clip_Callback runs beside this chain and touches just the animation
 * and, on animal pages, the answer text.
 */
#include "books/book10/qv_b_eng_sub1_book10_p02.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book10_p02::Awake() {
  BookPage::Awake();
  // Child order gives the numbers used below: in both groups child 0 belongs to the closed place
  // and child 1 to the opened one.
  for (eng::GameObject* child : flash_group->liveChildren()) flashList.emplace_back(child);
  for (eng::GameObject* child : text_group->liveChildren()) textList.emplace_back(child);
  ShowStart();
}

void qv_b_eng_sub1_book10_p02::ShowStart() {
  ShowScene(0);
  // Counted by flashList, so text_group needs at least one text for each scene.
  for (int i = 0; i < static_cast<int>(flashList.size()); ++i) ShowText(i, i == 0);
}

void qv_b_eng_sub1_book10_p02::AddClipCallbacks() {
  AddStopPlayCallback(clip, &qv_b_eng_sub1_book10_p02::Clip_Callback);
}

void qv_b_eng_sub1_book10_p02::ShowScene(int k) {
  for (int i = 0; i < static_cast<int>(flashList.size()); ++i)
    flashList[static_cast<size_t>(i)]->SetActive(i == k);
}

void qv_b_eng_sub1_book10_p02::ShowText(int k, bool shown) {
  Element(textList, k, "textList").SetActive(shown);
}

void qv_b_eng_sub1_book10_p02::StartState() {
  ShowStart();
  PlayLooping(clip, "idle_1");
  if (blink) blink->CancleTween();
  touchBtn->gameObject().SetActive(true);
  touchBtn->interactable = false;
}

void qv_b_eng_sub1_book10_p02::Opening() {
  ShowText(0, true);
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book10_p02::SecondLine));
  // The child may open the hiding place during the question.
  touchBtn->interactable = true;
  if (blink) blink->ResetEffect(true);
}

void qv_b_eng_sub1_book10_p02::SecondLine() {
  CaptionOff();
  NarrationLine(PageKey("_na02"), Step(&BookPage::CaptionOff), 0.5f);
}

void qv_b_eng_sub1_book10_p02::TouchBtnClickFn() {
  audioCon->NaSndStop();
  touchBtn->interactable = false;
  if (blink) blink->CancleTween();
  ShowText(0, false);
  objectManager->TouchSndFn(nullptr);
  ShowScene(1);
  StartCoroutine("InitPlayGAF", InitPlayGAF({clip, "play_1"}));
  // pageNum counts from 0: page 6 has pageNum 5 and skips this branch.
  if (!BallPage()) {
    NarrationLine(PageKey("_na03"), Step(&qv_b_eng_sub1_book10_p02::AnimalSound));
    return;
  }
  ShowText(1, true);
  NarrationLine(PageKey("_na03"), Step(&qv_b_eng_sub1_book10_p02::Found));
  // Beside the line's step, on a fixed time from the press.
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({3.0f, Step(&qv_b_eng_sub1_book10_p02::BallSound)}));
}

// The caption goes with the line, but Found waits for the sound's end, so the star comes after the
// animal is heard.
void qv_b_eng_sub1_book10_p02::AnimalSound() {
  CaptionOff();
  audioCon->NaSndItem(CallSndFn(PageKey("_animal"), Step(&qv_b_eng_sub1_book10_p02::Found)));
}

// AnimalSound arrives here with the caption already off, the ball page's line with it still up, so
// CaptionOff is needed for the second case.
void qv_b_eng_sub1_book10_p02::Found() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

// Can sound while the line still runs, hence PlaySoundKey: CallSndFn would drop the line's pending
// step, and with it Found and the star.
void qv_b_eng_sub1_book10_p02::BallSound() { PlaySoundKey("p06_animal", 1.f, false); }

void qv_b_eng_sub1_book10_p02::Clip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (!IsPassEnd(_Clip, "play_1")) return;
  _Clip.SetSequence("idle_2", true);
  // The ball page has shown this text since the press.
  if (!BallPage()) ShowText(1, true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book10_p02>("qv_b_eng_sub1_book10_p02")
                            .BaseName("BookPage")
                            .Field("flash_group", &qv_b_eng_sub1_book10_p02::flash_group)
                            .Field("text_group", &qv_b_eng_sub1_book10_p02::text_group)
                            .Field("blink", &qv_b_eng_sub1_book10_p02::blink)
                            .Field("touchBtn", &qv_b_eng_sub1_book10_p02::touchBtn)
                            .Field("clip", &qv_b_eng_sub1_book10_p02::clip)
                            .Method("TouchBtnClickFn", &qv_b_eng_sub1_book10_p02::TouchBtnClickFn);
