/*
 * Runs one gift scene for four pages, with pageNum choosing the keys and the few differences. The
 * scene has two halves joined by the tap: Opening leads through the presentation lines to
 * PresentationDone, and CollectFn starts the thanks, which run through GiftName and Clap to
 * Thanked. ShowGift opens the gift and CollectFn closes it, the highlight and the colliders
 * changing together each time. Narration lines carry the next step, while effects are started with
 * no step and so hold nothing up.
 */
#include "books/book05/qv_b_eng_sub1_book05_p01.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

void qv_b_eng_sub1_book05_p01::Awake() {
  BookPage::Awake();
  if (!blink) {
    eng::Engine::Current().ReportError(
        typeName() + ".Awake", "no highlight on " + gameObject().DescribeForError() + ": nothing to tap");
    return;
  }
  // SetColliders and GiftTappable work on this list alone. It stays empty when the highlight is
  // absent, which makes the first do nothing and the second return false.
  touchCollider = blink->gameObject().GetComponents<eng::Collider2D>();
}

void qv_b_eng_sub1_book05_p01::AddClipCallbacks() {
  // The callback captures a Ref, not the bare pointer, so a call that comes after the page has
  // gone finds null and does nothing.
  eng::Ref<qv_b_eng_sub1_book05_p01> self(this);
  AddStopPlayCallback(animalClip, [self](eng::FrameAnimationPlayer& clip) {
    if (auto* page = self.get()) page->AnimalClip_Callback(clip);
  });
}

void qv_b_eng_sub1_book05_p01::AnimalClip_Callback(eng::FrameAnimationPlayer& clip) {
  if (IsPassEnd(clip, "idle_3")) clip.SetSequence("idle_2", true);
}

// Asks whether a collider exists, not whether it is enabled: after a tap has disabled them all,
// this still returns true.
bool qv_b_eng_sub1_book05_p01::GiftTappable() const {
  if (!blink) return false;
  for (auto& c : touchCollider)
    if (c) return true;
  return false;
}

void qv_b_eng_sub1_book05_p01::SetColliders(bool enabled) {
  for (auto& c : touchCollider)
    if (c) c->SetEnabled(enabled);
}

void qv_b_eng_sub1_book05_p01::StartState() {
  PlayLooping(childClip, "idle_1");
  PlayLooping(animalClip, "idle_1");
  if (blink) blink->CancleTween();
  SetColliders(false);
}

void qv_b_eng_sub1_book05_p01::RestoreBookMusic() {
  const std::string music = ClipOf("bgm").first;
  const std::shared_ptr<Sound>& slot = audioCon->BGMSndItem();
  // The slot, its source and its clip are tested in turn before the name is read, since any of
  // them may be null. Book music that is already playing is left to run on; another song, a
  // stopped source or an empty slot leads to the replacement.
  bool playing = slot && slot->source && slot->source->isPlaying() && slot->clip && slot->clip->name == music;
  if (!playing) ReplaceMusic("bgm", 0.5f);
}

void qv_b_eng_sub1_book05_p01::Opening() {
  // pageNum counts from 0, so 3 is the fourth page, the one next to the party page.
  if (pageNum == 3) RestoreBookMusic();
  audioCon->NaSndStop();
  if (pageNum == 0) {
    NarrationLine("p01_first", Step(&qv_b_eng_sub1_book05_p01::Presentation));
    return;
  }
  objectManager->NaSubVisible(true, PageKey("_na01"));
  ShowGift();
  CallSndFn("tada_Effect", nullptr);
  PresentationLines();
}

void qv_b_eng_sub1_book05_p01::ShowGift() {
  if (blink) blink->ResetEffect(true);
  SetColliders(true);
}

void qv_b_eng_sub1_book05_p01::Presentation() {
  objectManager->NaSubVisible(false, std::nullopt);
  CallSndFn("tada_Effect", nullptr);
  ShowGift();
  PresentationLines();
}

void qv_b_eng_sub1_book05_p01::PresentationLines() {
  // Pages 2 to 4 showed this caption with the gift.
  if (pageNum == 0) {
    NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book05_p01::SecondLine));
    return;
  }
  // The caption is already up, so only the sound is started, and it is put in the narration slot
  // by hand, where NaSndStop can reach it.
  audioCon->NaSndItem(CallSndFn(PageKey("_na01"), Step(&qv_b_eng_sub1_book05_p01::SecondLine)));
}

void qv_b_eng_sub1_book05_p01::SecondLine() {
  objectManager->NaSubVisible(false, std::nullopt);
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book05_p01::PresentationDone));
}

void qv_b_eng_sub1_book05_p01::PresentationDone() {
  objectManager->NaSubVisible(false, std::nullopt);
  // Without a gift to tap the page would wait for ever.
  if (!GiftTappable()) objectManager->StarArrowControll("right", true);
}

// The gift opens before the presentation lines start, so a tap can come in the middle of one. The
// caption and the narration are therefore cleared first, and the colliders go off so that a second
// tap cannot start the thanks twice.
void qv_b_eng_sub1_book05_p01::CollectFn() {
  objectManager->NaSubVisible(false, std::nullopt);
  audioCon->NaSndStop();
  if (blink) blink->CancleTween();
  SetColliders(false);
  childClip->SetSequence("idle_2", true);
  animalClip->SetSequence("idle_2", true);
  CallSndFn("getGift", nullptr);
  NarrationLine(PageKey("_na03"), Step(&qv_b_eng_sub1_book05_p01::GiftName));
}

void qv_b_eng_sub1_book05_p01::GiftName() {
  objectManager->NaSubVisible(false, std::nullopt);
  NarrationLine(PageKey("_na04"), Step(&qv_b_eng_sub1_book05_p01::Clap));
}

void qv_b_eng_sub1_book05_p01::Clap() {
  objectManager->NaSubVisible(false, std::nullopt);
  if (pageNum == 0) CallSndFn("robot", nullptr);
  if (pageNum == 3) CallSndFn("bicycle", nullptr);
  // This sequence lasts one pass: AnimalClip_Callback sees its end and puts "idle_2" back, whether
  // or not the line below is still being spoken.
  animalClip->SetSequence("idle_3", true);
  CallSndFn("crap", nullptr);
  NarrationLine(PageKey("_na05"), Step(&qv_b_eng_sub1_book05_p01::Thanked));
}

void qv_b_eng_sub1_book05_p01::Thanked() {
  objectManager->NaSubVisible(false, std::nullopt);
  objectManager->StarArrowControll("right", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book05_p01>("qv_b_eng_sub1_book05_p01")
                            .BaseName("BookPage")
                            .Field("blink", &qv_b_eng_sub1_book05_p01::blink)
                            .Field("childClip", &qv_b_eng_sub1_book05_p01::childClip)
                            .Field("animalClip", &qv_b_eng_sub1_book05_p01::animalClip);
