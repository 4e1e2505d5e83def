/*
 * Lets a bandage be dragged towards the hurt spot and tells the page how the drag ended. Awake
 * reads the design number and finds the controller, and a coroutine begun in Start looks up the
 * page; until both have worked and the page has set isDrag, CanDrag refuses the press. A press
 * runs Drag, which moves the bandage frame by frame, and the release runs Drop, which decides the
 * outcome. pressTaken_ links the two.
 */
#include "books/book03/DragGameObject_book03_p02.h"

#include <limits>
#include <utility>

#include "books/book03/qv_b_eng_sub1_book03_p10.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"

using eng::Vec3;

namespace {
void Report(const std::string& step, const std::string& why) {
  eng::Engine::Current().ReportError("DragGameObject_book03_p02." + step, why);
}
}  // namespace

int DragGameObject_book03_p02::DesignNumberOf(const std::string& name) {
  return BookPage::NameNumber(name).value_or(-1);
}

void DragGameObject_book03_p02::Awake() {
  if (eng::Ref<eng::GameObject> manager = eng::GameObject::FindWithTag("ObjectManager"))
    objectManager = manager->GetComponent<qv_b_eng_sub1_book03_objectManager>();
  indexNum = DesignNumberOf(gameObject().name);
  // Zero counts as a design number; only the -1 of an unusable name fails here.
  hasDesign_ = indexNum >= 0;
  if (!hasDesign_) {
    indexNum = 0;
    Report("Awake",
           "no design number in the name " + gameObject().DescribeForError() + "; the bandage stays");
  }
}

void DragGameObject_book03_p02::Start() {
  finalmask = ~eng::LayerMask::GetMask({"DragContents"});
  StartCoroutine("InitObject", InitObject());
}

eng::Routine DragGameObject_book03_p02::InitObject() {
  co_await eng::EndOfFrame();
  if (!objectManager) {
    Report("InitObject", "no book 03 controller; the bandage " + gameObject().DescribeForError() + " stays");
    co_return;
  }
  currentNum = objectManager->CurrentPageNum();
  eng::Debug::Log("currentNum : " + std::to_string(currentNum));
  const auto& pages = objectManager->PageList();
  eng::GameObject* page = currentNum >= 0 && currentNum < static_cast<int>(pages.size())
                              ? pages[static_cast<size_t>(currentNum)].get()
                              : nullptr;
  // The index counts from 0, so 9 is page 10. Pages 2, 4, 6 and 8 have indices 1, 3, 5 and 7 and
  // fill pm2.
  if (page && currentNum == 9)
    pm10 = page->GetComponent<qv_b_eng_sub1_book03_p10>();
  else if (page)
    pm2 = page->GetComponent<qv_b_eng_sub1_book03_p02>();
  if (!Page())
    Report("InitObject", "no drag page at page index " + std::to_string(currentNum) + "; the bandage " +
                             gameObject().DescribeForError() + " stays");
}

qv_b_eng_sub1_book03_p02* DragGameObject_book03_p02::Page() const {
  if (pm10) return pm10.get();
  return pm2.get();
}

bool DragGameObject_book03_p02::CanDrag() const { return isDrag && hasDesign_ && Page(); }

void DragGameObject_book03_p02::OnMouseDown() { StartCoroutine("OnMouseDown", Drag()); }

void DragGameObject_book03_p02::OnMouseUp() {
  // Reads and clears the flag in one go, so an accepted press leads to one Drop at most.
  if (std::exchange(pressTaken_, false)) Drop();
}

// A bandage hidden while held (its page left or replayed) forgets the press.
void DragGameObject_book03_p02::OnDisable() { pressTaken_ = false; }

eng::Routine DragGameObject_book03_p02::Drag() {
  pressTaken_ = CanDrag();
  if (!pressTaken_) co_return;
  objectManager->TouchSndFn(nullptr);
  eng::Ref<eng::Camera> camera = eng::Camera::main();
  Vec3 position = transform().position();
  // The z of a screen point is its distance from the camera; reusing the bandage's own keeps it at
  // its depth while x and y follow the pointer.
  float depth = camera->WorldToScreenPoint(position).z;
  Vec3 pointer = eng::Input::mousePosition();
  // With the bandage at x 5 and the pointer at world x 4, the offset is 1; moving the pointer to 6
  // puts the bandage at 7, with no jump at the press.
  Vec3 offset = position - camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
  dragOrijinPos = position;
  isInitPos = true;
  while (eng::Input::GetMouseButton(0)) {
    isDrag = true;
    pointer = eng::Input::mousePosition();
    transform().SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, depth}) + offset);
    if (auto* page = Page()) page->BlinkVisible(false);
    co_await eng::NextFrame();
  }
}

void DragGameObject_book03_p02::Drop() {
  // Also guarantees a page, which is why *Page() below needs no null test.
  if (!CanDrag()) return;
  eng::Ref<eng::Camera> camera = eng::Camera::main();
  // The bandage's own position decides, not the pointer's.
  Vec3 screen = camera->WorldToScreenPoint(transform().position());
  eng::RaycastHit2D hit = eng::Physics2D::GetRayIntersection(
      camera->ScreenPointToRay(screen), std::numeric_limits<float>::infinity(), finalmask);
  if (hit) eng::Debug::Log(hit.collider->tag() + " " + hit.collider->gameObject().name);
  qv_b_eng_sub1_book03_p02& page = *Page();
  if (hit && hit.collider->tag() == "Drop_Area") {
    GetComponent<eng::Collider2D>()->SetEnabled(false);
    // Put back before it is hidden, so it is already in place when the page shows it again;
    // StartState turns the collider back on.
    transform().SetPosition(dragOrijinPos);
    gameObject().SetActive(false);
    page.CallSndFn("collect", nullptr);
    page.CollectFn(indexNum);
  } else {
    // A miss leaves isDrag set, so the bandage can be picked up again, and the highlight that the
    // drag turned off returns.
    page.CallSndFn("fail", nullptr);
    page.BlinkVisible(true);
    transform().SetPosition(dragOrijinPos);
  }
}

static const auto reg = eng::Register<DragGameObject_book03_p02>("DragGameObject_book03_p02");
