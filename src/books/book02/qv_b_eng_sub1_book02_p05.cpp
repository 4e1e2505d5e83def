/*
 * Extends the kiss page with a second scene, replacing the immediate go-on signal by a delayed
 * change. KissDone starts the wait, SceneChange swaps the two scene objects and plays the second
 * clip, and SecondClip_Callback steps that clip through its sequences until it gives the signal.
 */
#include "books/book02/qv_b_eng_sub1_book02_p05.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book02_p05::StartState() {
  firstFlash->SetActive(true);
  secondFlash->SetActive(false);
  qv_b_eng_sub1_book02_p02::StartState();
  // Prepared but not started, so the first pass begins with the scene change and not behind the
  // first scene.
  secondClip->SetSequence("idle_1", false);
  secondClip->playAutomatically = false;
  secondClip->wrapMode = eng::WrapMode::Loop;
  secondClip->gameObject().SetActive(true);
  isSecondIdle2 = false;
}

// A change still waiting from the last run would otherwise switch scenes in the middle of the new
// one.
void qv_b_eng_sub1_book02_p05::ResetPage() {
  // Deactivation ends the page's routines; replay keeps the page active.
  StopCoroutine(kSceneChange);
  qv_b_eng_sub1_book02_p02::ResetPage();
}

void qv_b_eng_sub1_book02_p05::AddClipCallbacks() {
  qv_b_eng_sub1_book02_p02::AddClipCallbacks();
  // Virtual: page 10's own.
  AddStopPlayCallback(secondClip, &qv_b_eng_sub1_book02_p05::SecondClip_Callback);
}

void qv_b_eng_sub1_book02_p05::KissDone() {
  StartCoroutine(kSceneChange,
                 NaSoundDelayCall({SceneChangeDelay(), Step(&qv_b_eng_sub1_book02_p05::SceneChange)}));
}

void qv_b_eng_sub1_book02_p05::SceneChange() {
  firstFlash->SetActive(false);
  secondFlash->SetActive(true);
  secondClip->Play();
  SceneChanged();
}

// With the default delay of 0.5 s, the sound comes about 2.7 s after the first kiss pass ends.
void qv_b_eng_sub1_book02_p05::SceneChanged() {
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({2.2f, Step(&qv_b_eng_sub1_book02_p05::SunMoon)}));
}

void qv_b_eng_sub1_book02_p05::SunMoon() { CallSndFn("changeSunMoon", nullptr, 0); }

// The last sequence keeps looping and its passes go on ending here, so isSecondIdle2 limits the
// signal to one per run.
void qv_b_eng_sub1_book02_p05::SecondClip_Callback(eng::FrameAnimationPlayer& clip) {
  if (IsPassEnd(clip, "idle_1")) {
    clip.SetSequence("play_1", true);
  } else if (IsPassEnd(clip, "play_1")) {
    clip.SetSequence("idle_2", true);
  } else if (IsPassEnd(clip, "idle_2") && !isSecondIdle2) {
    isSecondIdle2 = true;
    objectManager->StarArrowControll("right", true);
  }
}

static const auto reg = eng::Register<qv_b_eng_sub1_book02_p05>("qv_b_eng_sub1_book02_p05")
                            .BaseName("qv_b_eng_sub1_book02_p02")
                            .BaseName("BookPage")
                            .Field("firstFlash", &qv_b_eng_sub1_book02_p05::firstFlash)
                            .Field("secondFlash", &qv_b_eng_sub1_book02_p05::secondFlash)
                            .Field("secondClip", &qv_b_eng_sub1_book02_p05::secondClip);
