#include "platform/input/input.h"

#include <algorithm>

#include "platform/physics2d/mouse_handler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raycast.h"
#include "platform/ui/selectable.h"

namespace eng {

namespace {
using MouseCallback = void (MouseHandler::*)();

// Every live enabled MouseHandler on the object, over a snapshot: a handler may change the
// object's components or destroy it.
void SendMouse(GameObject* g, const std::string& name, MouseCallback fn) {
  if (!g || g->isDestroying() || !g->activeInHierarchy()) return;
  std::vector<Ref<Component>> handlers;
  for (auto& c : g->components())
    if (c->isActiveAndEnabled() && dynamic_cast<MouseHandler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Engine::Current().GuardNamed([&] { return c->typeName() + "." + name; },
                                 [&] { (dynamic_cast<MouseHandler*>(c)->*fn)(); });
  }
}

GameObject* FirstSelectableUp(GameObject* g) {
  for (; g; g = g->parent())
    for (auto& s : g->GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return g;
  return nullptr;
}

bool IsHovered(const std::vector<GameObject*>& chain, GameObject* g) {
  return std::find(chain.begin(), chain.end(), g) != chain.end();
}
}  // namespace

// ---- driver side ----

void InputSystem::PressAt(Vec2 screen) {
  if (queuedHeld_) events_.push_back({Kind::Release, {}});
  events_.push_back({Kind::Press, screen});
  queuedHeld_ = true;
}

void InputSystem::MoveTo(Vec2 screen) { events_.push_back({Kind::Move, screen}); }

void InputSystem::Release() {
  if (!queuedHeld_) return;
  events_.push_back({Kind::Release, {}});
  queuedHeld_ = false;
}

void InputSystem::Tap(Vec2 screen) {
  PressAt(screen);
  Release();
}

void InputSystem::KeyDown(KeyCode key) { keysQueued_.insert(key); }

Touch InputSystem::GetTouch(int index) const {
  if (index != 0 || touchCount() == 0) throw BadInput("no touch at index " + std::to_string(index));
  Touch t;
  t.position = position_;
  t.deltaPosition = delta_;
  t.phase = down_    ? TouchPhase::Began
            : up_    ? TouchPhase::Ended
            : moved_ ? TouchPhase::Moved
                     : TouchPhase::Stationary;
  return t;
}

// ---- the input step ----

void InputSystem::Tick(double) {
  keysDown_ = std::move(keysQueued_);
  keysQueued_.clear();
  down_ = up_ = moved_ = false;
  delta_ = {};
  if (!events_.empty()) {
    Event e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case Kind::Press:
        delta_ = {};
        position_ = e.at;
        held_ = down_ = true;
        break;
      case Kind::Move:
        delta_ = e.at - position_;
        position_ = e.at;
        moved_ = delta_.x != 0 || delta_.y != 0;
        break;
      case Kind::Release:
        held_ = false;
        up_ = true;
        break;
    }
  }
  if (down_)
    HandlePress();
  else if (up_)
    HandleRelease();
  else if (held_)
    HandleHeld(moved_);
}

void InputSystem::Reset() {
  data_ = {};
  hovered_.clear();
  mouseTarget_ = nullptr;
  mouseCollider_ = nullptr;
  taken_ = Taken::None;
}

GameObject* InputSystem::TopUIHit(Vec2 screen) const {
  auto hits = UIRaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

int InputSystem::DragThreshold() const {
  auto es = EventSystem::current();
  return es ? es->pixelDragThreshold : EventSystem::kDefaultDragThreshold;
}

void InputSystem::UpdateHover(GameObject* leaf) {
  std::vector<GameObject*> chain;
  for (GameObject* g = leaf; g; g = g->parent()) chain.push_back(g);
  data_.pointerEnter = Ref<GameObject>(leaf);
  auto old = hovered_;
  std::vector<GameObject*> oldChain;
  for (auto& r : old)
    if (GameObject* g = r.get()) oldChain.push_back(g);
  for (GameObject* g : oldChain)
    if (!IsHovered(chain, g))
      ExecuteEvents::Execute<IPointerExitHandler>(g, "OnPointerExit",
                                                  [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (GameObject* g : chain)
    if (!IsHovered(oldChain, g))
      ExecuteEvents::Execute<IPointerEnterHandler>(
          g, "OnPointerEnter", [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
  hovered_.clear();
  for (GameObject* g : chain) hovered_.emplace_back(g);
}

void InputSystem::HandlePress() {
  Reset();
  data_.position = data_.pressPosition = position_;
  data_.eligibleForClick = true;
  data_.clickCount = 1;
  GameObject* hit = TopUIHit(position_);
  data_.pointerCurrentRaycast = data_.pointerPressRaycast = {Ref<GameObject>(hit), position_};

  // A press on anything but the selected control clears the selection; an interactable
  // control selects itself as it takes the press.
  if (auto es = EventSystem::current())
    if (es->currentSelectedGameObject().get() != FirstSelectableUp(hit)) es->SetSelectedGameObject(nullptr);

  if (hit) {
    taken_ = Taken::UI;
    UpdateHover(hit);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, "OnPointerDown", [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = Ref<GameObject>(pressed);
    data_.rawPointerPress = Ref<GameObject>(hit);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data_.pointerDrag = Ref<GameObject>(drag);
    if (drag)
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, "OnInitializePotentialDrag",
          [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
    return;
  }

  Vec3 world = ScreenToWorldPoint(position_);
  if (auto collider = Physics2D::OverlapPoint({world.x, world.y})) {
    taken_ = Taken::World;
    mouseCollider_ = collider;
    mouseTarget_ = Ref<GameObject>(&collider->gameObject());
    SendMouse(mouseTarget_.get(), "OnMouseDown", &MouseHandler::OnMouseDown);
  }
}

void InputSystem::HandleHeld(bool moved) {
  if (taken_ == Taken::World) {
    SendMouse(mouseTarget_.get(), "OnMouseDrag", &MouseHandler::OnMouseDrag);
    return;
  }
  if (taken_ != Taken::UI || !moved) return;
  data_.position = position_;
  data_.delta = delta_;
  GameObject* hit = TopUIHit(position_);
  data_.pointerCurrentRaycast = {Ref<GameObject>(hit), position_};
  UpdateHover(hit);

  GameObject* drag = data_.pointerDrag.get();
  if (!drag) return;
  if (!data_.dragging && (!data_.useDragThreshold || (position_ - data_.pressPosition).magnitude() >=
                                                         static_cast<float>(DragThreshold()))) {
    data_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                              [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A drag taken by another object (a scroll view around a button) ends the press.
    if (data_.pointerPress.get() != drag) {
      GameObject* pressed = data_.pointerPress.get();
      data_.pointerPress = nullptr;
      data_.rawPointerPress = nullptr;
      data_.eligibleForClick = false;
      ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                                [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    }
  }
  if (data_.dragging)
    ExecuteEvents::Execute<IDragHandler>(data_.pointerDrag.get(), "OnDrag",
                                         [this](IDragHandler& h) { h.OnDrag(data_); });
}

void InputSystem::HandleRelease() {
  if (taken_ == Taken::World) {
    Vec3 world = ScreenToWorldPoint(position_);
    auto over = Physics2D::OverlapPoint({world.x, world.y});
    bool sameCollider = over && over == mouseCollider_;
    GameObject* target = mouseTarget_.get();
    SendMouse(target, "OnMouseUp", &MouseHandler::OnMouseUp);
    if (sameCollider) SendMouse(target, "OnMouseUpAsButton", &MouseHandler::OnMouseUpAsButton);
  } else if (taken_ == Taken::UI) {
    data_.position = position_;
    data_.delta = {};
    GameObject* hit = TopUIHit(position_);
    data_.pointerCurrentRaycast = {Ref<GameObject>(hit), position_};
    GameObject* pressed = data_.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                              [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickTarget && data_.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(
          pressed, "OnPointerClick", [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag.get(), "OnEndDrag",
                                              [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // The finger is lifted: it is over nothing any more.
    UpdateHover(nullptr);
  }
  Reset();
}

// ---- facade ----

namespace {
InputSystem& System() { return Engine::Current().system<InputSystem>(); }
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && System().buttonDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && System().buttonHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && System().buttonUp(); }
Vec3 Input::mousePosition() {
  Vec2 p = System().position();
  return {p.x, p.y, 0};
}
int Input::touchCount() { return System().touchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }

}  // namespace eng
