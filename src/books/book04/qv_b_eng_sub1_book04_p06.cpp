/*
 * Drives the page as a chain: each narration line, and the zoom, is given the next method as its
 * completion step, so control runs from Opening through SecondLine, Zoom and Closing to Done.
 * StartState shuts the button and Done is the first to open it, which keeps the animal calls from
 * sounding over the lines. After that TouchBtnFn and TouchBtnEnable pass the same interactable
 * flag between them.
 */
#include "books/book04/qv_b_eng_sub1_book04_p06.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

void qv_b_eng_sub1_book04_p06::Awake() {
  BookPage::Awake();
  Manager().FlashCameraReset();
}

void qv_b_eng_sub1_book04_p06::StartState() {
  Manager().FlashCameraReset();
  touchBtn->interactable = false;
  PlayLooping(firstClip, "idle_1");
}

void qv_b_eng_sub1_book04_p06::Opening() {
  audioCon->NaSndStop();
  NarrationLine("p06_na01", Step(&qv_b_eng_sub1_book04_p06::SecondLine));
}

void qv_b_eng_sub1_book04_p06::SecondLine() {
  objectManager->NaSubVisible(false, std::nullopt);
  NarrationLine("p06_na02", Step(&qv_b_eng_sub1_book04_p06::Zoom));
}

void qv_b_eng_sub1_book04_p06::Zoom() {
  objectManager->NaSubVisible(false, std::nullopt);
  eng::Camera* camera = flashCamera.get();
  if (!camera) {
    // Without the camera there is no zoom to wait for; the page goes on to its end.
    eng::Engine::Current().ReportError(typeName() + ".Zoom",
                                       "no flash camera: the closing line follows at once");
    Closing();
    return;
  }
  // The size callback holds a Ref and asks it again at every update, so an emptied reference skips
  // the resize instead of being dereferenced.
  eng::Ref<eng::Camera> cam(camera);
  // The size falls from 4 to 2.11, about 53% of the height, so the picture looks some 1.9 times
  // larger. The move below has the same 3 s and easing, so size and framing settle together; only
  // this tween carries the step, so Closing is run once.
  eng::Tween::value(camera->gameObject(), 4.f, 2.11f, 3.f)
      .setEase(eng::Ease::OutCubic)
      .setOnUpdate([cam](float size) {
        if (eng::Camera* c = cam.get()) c->orthographicSize = size;
      })
      .setOnComplete(Step(&qv_b_eng_sub1_book04_p06::Closing));
  eng::Tween::move(camera->gameObject(), {3.12f, -1.88f, -10.f}, 3.f).setEase(eng::Ease::OutCubic);
}

void qv_b_eng_sub1_book04_p06::Closing() {
  firstClip->SetSequence("idle_2", true);
  NarrationLine("p06_na03", Step(&qv_b_eng_sub1_book04_p06::Done));
}

void qv_b_eng_sub1_book04_p06::Done() {
  objectManager->NaSubVisible(false, std::nullopt);
  objectManager->StarArrowControll("back", true);
  touchBtn->interactable = true;
}

void qv_b_eng_sub1_book04_p06::TouchBtnFn() {
  touchBtn->interactable = false;
  for (const std::string& key : animalSndList) PlaySoundKey(key, 1.f, false);
  // The string matches the name registered for the method below, so a rename has to change both.
  Invoke("TouchBtnEnable", 1.82f);
}

void qv_b_eng_sub1_book04_p06::TouchBtnEnable() { touchBtn->interactable = true; }

void qv_b_eng_sub1_book04_p06::SetRightPage() { objectManager->RightPage(); }

static const auto reg = eng::Register<qv_b_eng_sub1_book04_p06>("qv_b_eng_sub1_book04_p06")
                            .BaseName("BookPage")
                            .Field("flashCamera", &qv_b_eng_sub1_book04_p06::flashCamera)
                            .Field("firstClip", &qv_b_eng_sub1_book04_p06::firstClip)
                            .Field("touchBtn", &qv_b_eng_sub1_book04_p06::touchBtn)
                            .Method("TouchBtnFn", &qv_b_eng_sub1_book04_p06::TouchBtnFn)
                            .Method("TouchBtnEnable", &qv_b_eng_sub1_book04_p06::TouchBtnEnable)
                            .Method("SetRightPage", &qv_b_eng_sub1_book04_p06::SetRightPage);
