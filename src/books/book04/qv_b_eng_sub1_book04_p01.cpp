/*
 * Supplies the highlight, the particle burst and the tap for a page whose animal acts once;
 * AnimalPage does the rest. CollectFn calls TapStart first, so the line still playing is cut
 * before the effect and the naming begin.
 */
#include "books/book04/qv_b_eng_sub1_book04_p01.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

void qv_b_eng_sub1_book04_p01::Awake() {
  BookPage::Awake();
  if (!particle)
    eng::Engine::Current().ReportError(typeName() + ".Awake",
                                       "no particle on " + gameObject().DescribeForError());
  // The system starts as its object is activated, so the object stays hidden until the tap. Quiet
  // accepts a missing particle.
  Quiet(particle);
}

void qv_b_eng_sub1_book04_p01::StartState() {
  Quiet(particle);
  StartClipsAndButton();
  HideHighlights();
}

void qv_b_eng_sub1_book04_p01::ShowHighlights() {
  if (blink) blink->ResetEffect(true);
}

void qv_b_eng_sub1_book04_p01::HideHighlights() {
  if (blink) blink->CancleTween();
}

void qv_b_eng_sub1_book04_p01::CollectFn() {
  TapStart();
  animalClip->SetSequence("play_1", true);
  Burst(particle, "CollectFn", "on this page");
  PlaySoundKey("effect", 1.f, false);
  // "_na02" plays at once, "_na03" 1 s after it ends, then "_na04"; the child's clip changes just
  // before "_na05".
  StartNaming({PageKey("_na02"), PageKey("_na03"), PageKey("_na04"), PageKey("_na05")}, 1.0f);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book04_p01>("qv_b_eng_sub1_book04_p01")
                            .BaseName("BookPage")
                            .Field("blink", &qv_b_eng_sub1_book04_p01::blink)
                            .Field("childClip", &qv_b_eng_sub1_book04_p01::childClip)
                            .Field("animalClip", &qv_b_eng_sub1_book04_p01::animalClip)
                            .Field("touchBtn", &qv_b_eng_sub1_book04_p01::touchBtn)
                            .Field("particle", &qv_b_eng_sub1_book04_p01::particle)
                            .Method("CollectFn", &qv_b_eng_sub1_book04_p01::CollectFn);
