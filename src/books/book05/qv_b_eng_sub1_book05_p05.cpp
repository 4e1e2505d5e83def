/*
 * Plays the party once and then lets every tap add a firework. Opening leads to Party when its
 * line ends, and Party enables the tap area, so CollectFn has no taps to serve during the line.
 * Spawned fireworks become children of fireworkParent, which is the list StartState walks to clear
 * them.
 */
#include "books/book05/qv_b_eng_sub1_book05_p05.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

void qv_b_eng_sub1_book05_p05::StartState() {
  touchCollider->SetEnabled(false);
  // The big firework is set to its first sequence without playing, and automatic play is turned
  // off so that activating the object does not set it off; it waits for Play in Party.
  fireworkClip->SetSequence("idle_1", false);
  fireworkClip->playAutomatically = false;
  fireworkClip->wrapMode = eng::WrapMode::Once;
  fireworkClip->gameObject().SetActive(true);
  // No spawned firework survives a replay or a new visit.
  for (eng::GameObject* child : fireworkParent->liveChildren()) eng::Destroy(child);
}

void qv_b_eng_sub1_book05_p05::Opening() {
  if (pageNum == 4) ReplaceMusic("birthdaySong", 1.f);
  audioCon->NaSndStop();
  NarrationLine("p05_na01", Step(&qv_b_eng_sub1_book05_p05::Party));
}

void qv_b_eng_sub1_book05_p05::Party() {
  objectManager->NaSubVisible(false, std::nullopt);
  fireworkClip->Play();
  CallSndFn("fireWork", nullptr);
  touchCollider->SetEnabled(true);
  objectManager->StarArrowControll("back", true);
  CallSndFn("end", nullptr);
}

void qv_b_eng_sub1_book05_p05::CollectFn() {
  // Checked before anything is spawned, so a missing template ends the tap with an error naming
  // this page and leaves nothing half built.
  if (!particlePrefab) throw eng::MissingObject("particlePrefab of " + DescribeForError());
  eng::Ref<eng::Camera> camera = eng::Camera::main();
  eng::Vec3 pointer = eng::Input::mousePosition();
  // With the camera looking along z this puts the firework at world z = -7.
  float depth = -7.f - camera->transform().position().z;
  // With the camera at z = -10, for example, depth is -7 + 10 = 3, and a point 3 in front of the
  // camera lies at z = -7.
  eng::Vec3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
  eng::GameObject* firework = eng::Instantiate(*particlePrefab, at, nullptr);
  firework->transform().SetRotation(eng::Quat::identity());
  int flash = eng::LayerMask::NameToLayer("Flash");
  // A negative index means the layer is unknown. The firework then keeps the layer of its template
  // and the tap is still carried through.
  if (flash >= 0)
    firework->layer = flash;
  else
    eng::Engine::Current().ReportError(typeName() + ".CollectFn", "no layer named Flash");
  // The position was given in world space with no parent, so it has to be kept while the firework
  // is moved under fireworkParent.
  firework->transform().SetParent(&fireworkParent->transform(), true);
  PlaySoundKey("childFun", 1.f, false);
  PlaySoundKey("fireWork", 1.f, false);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book05_p05>("qv_b_eng_sub1_book05_p05")
                            .BaseName("BookPage")
                            .Field("fireworkClip", &qv_b_eng_sub1_book05_p05::fireworkClip)
                            .Field("touchCollider", &qv_b_eng_sub1_book05_p05::touchCollider)
                            .Field("fireworkParent", &qv_b_eng_sub1_book05_p05::fireworkParent)
                            .Field("particlePrefab", &qv_b_eng_sub1_book05_p05::particlePrefab);
