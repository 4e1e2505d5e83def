/*
 * Draws lines by moving the end points of a line renderer while the button is held. In both
 * components the handle line marks the line in progress: null means the next press creates one
 * through createLine, and setting it to null leaves the finished line in the scene. DragGameObject
 * splits the work between a per-frame coroutine and a check on release, while DrawLineTest does it
 * all in Update.
 */
#include "behaviours/LineDrawing.h"

#include <limits>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/layers.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/camera.h"

namespace {
const auto kDrag = eng::Register<DragGameObject>("DragGameObject")
                       .Field("isDrag", &DragGameObject::isDrag)
                       .Field("line", &DragGameObject::line)
                       .Field("mousePos", &DragGameObject::mousePos);
const auto kFree = eng::Register<DrawLineTest>("DrawLineTest")
                       .Field("line", &DrawLineTest::line)
                       .Field("mousePos", &DrawLineTest::mousePos);

eng::Vec2 Pointer() {
  eng::Vec3 p = eng::Input::mousePosition();
  return {p.x, p.y};
}

// The world point under the pointer, on the plane z = 0.
eng::Vec3 PointerWorldPoint() {
  eng::Vec3 p = eng::ScreenToWorld(Pointer());
  return {p.x, p.y, 0};
}

eng::Vec3 Flat(eng::Vec3 p) { return {p.x, p.y, 0}; }
}  // namespace

eng::Ref<eng::LineRenderer> createLine() {
  eng::Random& random = eng::Engine::Current().random();
  eng::GameObject* holder = eng::NewGameObject("Line");
  holder->layer = eng::LayerMask::NameToLayer("UI");
  eng::Ref<eng::LineRenderer> line = holder->AddComponent<eng::LineRenderer>();
  // Each line gets its own material, so colouring one leaves the others as they are.
  line->material = std::make_shared<eng::Material>(eng::Shader::Find(eng::Shader::kUnlitColour));
  // Separate declarators draw red, green and blue in a fixed order, with alpha after them, so the
  // same random state gives the same colour.
  const float r = random.Range(0.f, 1.f), g = random.Range(0.f, 1.f), b = random.Range(0.f, 1.f);
  line->material->color = {r, g, b, random.Range(0.3f, 1.f)};
  line->SetPositionCount(2);
  line->startWidth = line->endWidth = 0.1f;
  line->useWorldSpace = true;
  return line;
}

// ---- DragGameObject ----

void DragGameObject::OnMouseDown() { StartCoroutine("OnMouseDown", Drawing()); }

void DragGameObject::OnMouseUp() { StartCoroutine("OnMouseUp", Lifted()); }

eng::Routine DragGameObject::Drawing() {
  if (!isDrag) {
    co_await eng::NextFrame();
    co_return;
  }
  while (eng::Input::GetMouseButton(0)) {
    // A new line starts with both ends on the object and its end jumps to the pointer a frame
    // later. A line still attached from an earlier press follows the pointer at once.
    if (!line) {
      line = createLine();
      const eng::Vec3 at = Flat(transform().position());
      line->SetPosition(0, at);
      line->SetPosition(1, at);
    } else {
      mousePos = PointerWorldPoint();
      line->SetPosition(1, mousePos);
    }
    co_await eng::NextFrame();
  }
}

eng::Routine DragGameObject::Lifted() {
  eng::RaycastHit2D hit =
      eng::Physics2D::GetRayIntersection(eng::ScreenToRay(Pointer()), std::numeric_limits<float>::infinity());
  // A press that drew nothing (isDrag off) has no line to end or remove.
  if (hit) {
    eng::GameObject& other = hit.collider->gameObject();
    // Comparing names also rules out this object's own collider, so a press and release on the
    // spot does not finish the line.
    if (other.name != gameObject().name && line) {
      line->SetPosition(1, Flat(other.transform().position()));
      // The renderer itself stays; dropping the handle makes the next press start a new line.
      line = nullptr;
    }
  } else if (line) {
    // The whole "Line" object is destroyed, not just its renderer.
    eng::Destroy(&line->gameObject());
    line = nullptr;
  }
  co_await eng::NextFrame();
}

// ---- DrawLineTest ----

void DrawLineTest::Update() {
  if (eng::Input::GetMouseButtonDown(0)) {
    // A line whose release was not seen is still held here, and is used again instead of leaving a
    // stray one.
    if (!line) line = createLine();
    mousePos = PointerWorldPoint();
    // Both points are set, so the line begins with no length at the pointer.
    line->SetPosition(0, mousePos);
    line->SetPosition(1, mousePos);
  } else if (eng::Input::GetMouseButtonUp(0) && line) {
    mousePos = PointerWorldPoint();
    line->SetPosition(1, mousePos);
    line = nullptr;
  } else if (eng::Input::GetMouseButton(0) && line) {
    mousePos = PointerWorldPoint();
    line->SetPosition(1, mousePos);
  }
}
