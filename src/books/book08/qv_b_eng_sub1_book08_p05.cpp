/*
 * Speaks one line and then lets the child tap vehicles to hear them. Goodbye is the turning point:
 * it changes the scene, switches the colliders on and lights the back star in one step. From then
 * on each tap runs on its own through CollectFn, which closes the touched vehicle and has the
 * main-thread dispatcher open it again later.
 */
#include "books/book08/qv_b_eng_sub1_book08_p05.h"

#include "platform/assets/registry.h"
#include "platform/services/dispatcher.h"
#include "platform/services/services.h"

void qv_b_eng_sub1_book08_p05::Awake() {
  BookPage::Awake();
  // Set up here, before a tap can queue a wait through CallSndThreadFn.
  eng::MainThreadDispatcher::Init();
  for (eng::GameObject* child : bg_group->liveChildren()) bgList.emplace_back(child);
  for (eng::GameObject* child : flash_group->liveChildren()) flashList.emplace_back(child);
  ShowScene(0);
}

void qv_b_eng_sub1_book08_p05::ShowScene(int k) {
  for (int i = 0; i < static_cast<int>(bgList.size()); ++i) {
    bgList[static_cast<size_t>(i)]->SetActive(i == k);
    Element(flashList, i, "flashList").SetActive(i == k);
  }
}

void qv_b_eng_sub1_book08_p05::SetColliders(bool enabled) {
  for (auto& c : touchCollider2D) c->SetEnabled(enabled);
}

void qv_b_eng_sub1_book08_p05::StartState() {
  ShowScene(0);
  SetColliders(false);
}

void qv_b_eng_sub1_book08_p05::Opening() {
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book08_p05::Goodbye));
}

void qv_b_eng_sub1_book08_p05::Goodbye() {
  CaptionOff();
  ShowScene(1);
  SetColliders(true);
  objectManager->StarArrowControll("back", true);
}

void qv_b_eng_sub1_book08_p05::CollectFn(int index) {
  // A vehicle made touchable again while the page reopens, touched before the clip list is
  // taken: there is nothing to play it with yet.
  if (!audioList || !audioCon) {
    eng::Debug::Log("touch ignored: the page has not opened yet");
    return;
  }
  // index counts from 1: vehicle 2 is entry 1 of touchCollider2D, and its sound key is built from
  // the same 1.
  eng::Collider2D& vehicle = Element(touchCollider2D, index - 1, "touchCollider2D");
  // Only this vehicle is closed, so it cannot restart its own sound while the others stay open to
  // the child.
  vehicle.SetEnabled(false);
  objectManager->TouchSndFn(nullptr);
  eng::Ref<qv_b_eng_sub1_book08_p05> self(this);
  eng::Ref<eng::Collider2D> collider(&vehicle);
  CallSndThreadFn(PageSoundKey(index - 1, "_fx04"), [self, collider] {
    // The page or the vehicle may be gone when the wait is over, so both are checked first.
    if (self && collider) collider->SetEnabled(true);
  });
}

std::shared_ptr<Sound> qv_b_eng_sub1_book08_p05::CallSndThreadFn(const std::string& sndName,
                                                                 std::function<void()> CallFn1) {
  std::shared_ptr<Sound> sound = PlaySoundKey(sndName, 1.f, false);
  // The wait is the clip's length counted from the start of the sound, not a signal that it has
  // ended. An empty function queues nothing.
  if (CallFn1) eng::MainThreadDispatcher::EnqueueAfter(sound->clip->length(), std::move(CallFn1));
  return sound;
}

static const auto reg = eng::Register<qv_b_eng_sub1_book08_p05>("qv_b_eng_sub1_book08_p05")
                            .BaseName("BookPage")
                            .Field("bg_group", &qv_b_eng_sub1_book08_p05::bg_group)
                            .Field("flash_group", &qv_b_eng_sub1_book08_p05::flash_group)
                            .Field("touchCollider2D", &qv_b_eng_sub1_book08_p05::touchCollider2D);
