/*
 * Carries an animal page from the cry to the go-on signal. Opening plays the cry and Listen
 * follows; a derived page's tap calls TapStart and later StartNaming, after which NextNamingLine
 * is its own next step until the keys run out. StartNaming sets the list, position and delay
 * afresh, so no earlier run carries over.
 */
#include "books/book04/AnimalPage.h"

#include "platform/core/engine.h"

void AnimalPage::AddClipCallbacks() {
  eng::Ref<AnimalPage> self(this);
  AddStopPlayCallback(animalClip, [self](eng::FrameAnimationPlayer& clip) {
    // The page is looked up through the Ref at each call, so one that is gone by then is skipped.
    if (auto* page = self.get()) page->AnimalClip_Callback(clip);
  });
}

void AnimalPage::AnimalClip_Callback(eng::FrameAnimationPlayer& clip) {
  if (IsPassEnd(clip, "play_1")) clip.SetSequence("idle_2", true);
}

void AnimalPage::StartClipsAndButton() {
  PlayLooping(childClip, "idle_1");
  PlayLooping(animalClip, "idle_1");
  touchBtn->interactable = false;
  touchBtn->gameObject().SetActive(false);
}

void AnimalPage::Opening() {
  audioCon->NaSndStop();
  // The cry has no caption; the listen line follows 0.5 s after it.
  audioCon->NaSndItem(CallSndFn(PageKey("_cry"), Step(&AnimalPage::Listen), 0.5f));
  ShowHighlights();
  touchBtn->interactable = true;
  touchBtn->gameObject().SetActive(true);
}

void AnimalPage::Listen() { NarrationLine(PageKey("_na01"), Step(&AnimalPage::HideCaption)); }

void AnimalPage::HideCaption() { objectManager->NaSubVisible(false, std::nullopt); }

void AnimalPage::TapStart() {
  objectManager->NaSubVisible(false, std::nullopt);
  audioCon->NaSndStop();
  HideHighlights();
  touchBtn->interactable = false;
}

void AnimalPage::StartNaming(std::vector<std::string> keys, float firstDelay) {
  naming_ = std::move(keys);
  namingAt_ = 0;
  namingDelay_ = firstDelay;
  NextNamingLine();
}

void AnimalPage::NextNamingLine() {
  objectManager->NaSubVisible(false, std::nullopt);
  // Four keys take five calls: positions 0 to 3 start lines, and the fifth call finds 4 == 4. An
  // empty list goes straight to the signal.
  if (namingAt_ == naming_.size()) {
    objectManager->StarArrowControll("right", true);
    return;
  }
  if (namingAt_ + 1 == naming_.size()) BeforeLastLine();
  // A line's delay is waited out after its clip, so giving it to entry 0 puts the gap before entry
  // 1.
  float delay = namingAt_ == 0 ? namingDelay_ : 0.f;
  NarrationLine(naming_[namingAt_++], Step(&AnimalPage::NextNamingLine), delay);
}

void AnimalPage::BeforeLastLine() { childClip->SetSequence("idle_2", true); }

void AnimalPage::Burst(const eng::Ref<eng::ParticleSystem>& particle, const std::string& step,
                       const std::string& which) {
  if (!particle) {
    eng::Engine::Current().ReportError(typeName() + "." + step,
                                       "no particle " + which + ": the page goes on");
    return;
  }
  particle->gameObject().SetActive(true);
}

void AnimalPage::Quiet(const eng::Ref<eng::ParticleSystem>& particle) {
  if (!particle) return;
  particle->Stop();
  particle->gameObject().SetActive(false);
}
