/*
 * Puts three timed sheep calls between the tap and the naming. CollectFn makes the first call at
 * once and schedules the other two; each plays the effect, fires its own particle and starts a
 * voice clip, and the third leads on to Naming. The animal clip's frame rate is raised for the act
 * and lowered again before the last naming line or at the next StartState.
 */
#include "books/book04/qv_b_eng_sub1_book04_p05.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book04_p05::Awake() {
  BookPage::Awake();
  Manager().FlashCameraReset();
  for (eng::GameObject* child : particle_Group->liveChildren()) {
    // A child without a particle system still takes a place in the list, so the later entries keep
    // matching their calls; Burst reports the gap when its turn comes.
    particleList.push_back(child->GetComponent<eng::ParticleSystem>());
    Quiet(particleList.back());
    // Quiet returns early for an empty entry, so the child is hidden here in either case.
    child->SetActive(false);
  }
}

void qv_b_eng_sub1_book04_p05::InitPage() {
  Manager().FlashCameraReset();
  AnimalPage::InitPage();
}

void qv_b_eng_sub1_book04_p05::StartState() {
  for (auto& p : particleList) Quiet(p);
  HideHighlights();
  // A replay can begin while the act's rate of 50 is still set, since BeforeLastLine brings back
  // 30 only near the end.
  animalClip->SetTargetFrameRate(30);
  StartClipsAndButton();
}

void qv_b_eng_sub1_book04_p05::ShowHighlights() {
  for (auto& b : blink)
    if (b) b->ResetEffect(true);
}

void qv_b_eng_sub1_book04_p05::HideHighlights() {
  for (auto& b : blink)
    if (b) b->CancleTween();
}

void qv_b_eng_sub1_book04_p05::CollectFn() {
  TapStart();
  animalClip->SetTargetFrameRate(50);
  animalClip->SetSequence("play_1", true);
  SheepSndCall_1();
  // Both times count from the tap, so the third call comes 0.8 s after the second, whether or not
  // the second's sound has ended.
  Invoke("SheepSndCall_2", 1.1f);
  Invoke("SheepSndCall_3", 1.9f);
}

void qv_b_eng_sub1_book04_p05::SheepSndCall_1() { SheepCall(1); }
void qv_b_eng_sub1_book04_p05::SheepSndCall_2() { SheepCall(2); }
void qv_b_eng_sub1_book04_p05::SheepSndCall_3() { SheepCall(3); }

void qv_b_eng_sub1_book04_p05::SheepCall(int k) {
  static const char* const kCalls[] = {"p05_na02", "p05_na03", "p05_na04"};
  PlaySoundKey("effect", 1.f, false);
  // One caption for the three calls, up until the naming begins.
  if (k == 1) objectManager->NaSubVisible(true, "p05_na02");
  size_t index = static_cast<size_t>(k - 1);
  // Call k uses entry k - 1. With two entries the third call gets null, which Burst reports, and
  // its sound and step still run.
  eng::Ref<eng::ParticleSystem> particle = index < particleList.size() ? particleList[index] : nullptr;
  Burst(particle, "SheepSndCall_" + std::to_string(k),
        "at index " + std::to_string(index) + " of particleList (" + std::to_string(particleList.size()) +
            " entries)");
  // Each call drops the step of the one before; only the third call's step is left to run.
  auto next =
      k == 3 ? Step(&qv_b_eng_sub1_book04_p05::Naming) : Step(&qv_b_eng_sub1_book04_p05::SheepCallDone);
  audioCon->NaSndItem(CallSndFn(kCalls[index], next, 0));
}

// Starting the naming first takes down the caption shared by the calls. With no delay the three
// lines follow one another directly.
void qv_b_eng_sub1_book04_p05::Naming() { StartNaming({"p05_na05", "p05_na06", "p05_na07"}, 0); }

void qv_b_eng_sub1_book04_p05::BeforeLastLine() {
  animalClip->SetTargetFrameRate(30);
  // The base version still has to run, as it switches the child's clip to "idle_2".
  AnimalPage::BeforeLastLine();
}

static const auto reg = eng::Register<qv_b_eng_sub1_book04_p05>("qv_b_eng_sub1_book04_p05")
                            .BaseName("BookPage")
                            .Field("blink", &qv_b_eng_sub1_book04_p05::blink)
                            .Field("childClip", &qv_b_eng_sub1_book04_p05::childClip)
                            .Field("animalClip", &qv_b_eng_sub1_book04_p05::animalClip)
                            .Field("touchBtn", &qv_b_eng_sub1_book04_p05::touchBtn)
                            .Field("particle_Group", &qv_b_eng_sub1_book04_p05::particle_Group)
                            .Method("CollectFn", &qv_b_eng_sub1_book04_p05::CollectFn)
                            .Method("SheepSndCall_1", &qv_b_eng_sub1_book04_p05::SheepSndCall_1)
                            .Method("SheepSndCall_2", &qv_b_eng_sub1_book04_p05::SheepSndCall_2)
                            .Method("SheepSndCall_3", &qv_b_eng_sub1_book04_p05::SheepSndCall_3);
