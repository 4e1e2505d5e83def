/*
 * Runs a page on two tracks after the tap: a delayed sound chain, Kiss then Funny, and the
 * characters' animation. The go-on signal hangs on the animation alone: Clip_Callback calls
 * KissDone when the first "idle_2" pass ends, whatever the sounds are doing. StartState has to
 * clear isIdle2 for each run, or a replay would never signal.
 */
#include "books/book02/qv_b_eng_sub1_book02_p02.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book02_p02::StartState() {
  PlayLooping(adultClip, "idle_1");
  PlayLooping(kidClip, "idle_1");
  // The heart is only made ready here, visible but not started; Kiss plays it, and it runs through
  // once.
  heartClip->SetSequence("Default", false);
  heartClip->playAutomatically = false;
  heartClip->wrapMode = eng::WrapMode::Once;
  heartClip->gameObject().SetActive(true);
  isIdle2 = false;
  touchBtn->interactable = false;
  if (blink) blink->CancleTween();
}

void qv_b_eng_sub1_book02_p02::Opening() {
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&BookPage::CaptionOff));
  // The child may tap from the first moment of the line.
  if (blink) blink->ResetEffect(true);
  touchBtn->interactable = true;
}

// The button goes off at once so that a second tap cannot start another kiss. Both characters
// change sequence now, while sound and heart wait for KissDelay: 1.3 s when pageNum is 6,
// otherwise 1.6 s.
void qv_b_eng_sub1_book02_p02::CollectFn() {
  CaptionOff();
  audioCon->NaSndStop();
  touchBtn->interactable = false;
  if (blink) blink->CancleTween();
  adultClip->SetSequence("idle_2", true);
  kidClip->SetSequence("idle_2", true);
  // Beside whatever else is waiting: the opening's caption-off, which the kiss then drops.
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({KissDelay(), Step(&qv_b_eng_sub1_book02_p02::Kiss)}));
}

void qv_b_eng_sub1_book02_p02::Kiss() {
  CallSndFn("kiss", Step(&qv_b_eng_sub1_book02_p02::Funny), 0.1f);
  heartClip->GotoAndPlay(1);
}

// Passes no further step, so the sound chain ends here.
void qv_b_eng_sub1_book02_p02::Funny() { CallSndFn(PageKey("_funy"), nullptr, 0); }

void qv_b_eng_sub1_book02_p02::AddClipCallbacks() {
  AddStopPlayCallback(adultClip, &qv_b_eng_sub1_book02_p02::Clip_Callback);
  AddStopPlayCallback(kidClip, &qv_b_eng_sub1_book02_p02::Clip_Callback);
}

// Serves both characters, with the argument telling which one ended. If the adult ends first, it
// returns to "idle_1" and KissDone runs; when the child ends later, it only returns to "idle_1".
void qv_b_eng_sub1_book02_p02::Clip_Callback(eng::FrameAnimationPlayer& clip) {
  if (!IsPassEnd(clip, "idle_2")) return;
  clip.SetSequence("idle_1", true);
  // Both characters end their kiss; the first one moves the page on.
  if (isIdle2) return;
  isIdle2 = true;
  KissDone();
}

void qv_b_eng_sub1_book02_p02::KissDone() { objectManager->StarArrowControll("right", true); }

static const auto reg = eng::Register<qv_b_eng_sub1_book02_p02>("qv_b_eng_sub1_book02_p02")
                            .BaseName("BookPage")
                            .Field("adultClip", &qv_b_eng_sub1_book02_p02::adultClip)
                            .Field("kidClip", &qv_b_eng_sub1_book02_p02::kidClip)
                            .Field("blink", &qv_b_eng_sub1_book02_p02::blink)
                            .Field("heartClip", &qv_b_eng_sub1_book02_p02::heartClip)
                            .Field("touchBtn", &qv_b_eng_sub1_book02_p02::touchBtn)
                            .Method("CollectFn", &qv_b_eng_sub1_book02_p02::CollectFn);
