/*
 * Turns queued driver events into per-frame touch state and then into callbacks on UI elements or
 * 2D colliders. Driver calls only fill queues; Tick drains the keys and the wheel, lets
 * DeliverTouches update the fingers and the pointer flags, and then runs at most one of the press,
 * held and release handlers. The press records in taken_ whether the UI or the world took it, and
 * later frames follow that choice until the release resets it. Hover, drag and click state for the
 * UI lives in data_, which is handed to the event handlers.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/physics2d/mouse_handler.h"
#include "platform/services/services.h"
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
    // Checked again because a handler that ran earlier in this loop may have disabled or destroyed
    // this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    Engine::Current().GuardNamed([&] { return c->typeName() + "." + name; },
                                 [&] { (dynamic_cast<MouseHandler*>(c)->*fn)(); });
  }
}

// Returns the nearest object, from g upwards, that carries an active and enabled Selectable, or
// null when there is none.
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

void InputSystem::PressAt(Vec2 screen) { TouchDown(0, screen); }

void InputSystem::MoveTo(Vec2 screen) { events_.push_back({Kind::Move, 0, screen}); }

void InputSystem::Release() { TouchUp(0); }

void InputSystem::Tap(Vec2 screen) {
  PressAt(screen);
  Release();
}

// The queue is a set, so pressing the same key twice before a frame counts as one press.
void InputSystem::KeyDown(KeyCode key) { keysQueued_.insert(key); }

void InputSystem::TouchDown(int finger, Vec2 screen) {
  if (finger < 0 || finger >= kMaxFingers) return;
  // The queued lift and the new down belong to the same finger, so they arrive in two separate
  // frames. queuedDown_ describes the state after the whole queue is delivered, not the fingers of
  // the current frame, which is why this test works before any Tick has run.
  if (FingerQueuedDown(finger)) TouchUp(finger);
  events_.push_back({Kind::Down, finger, screen});
  queuedDown_.insert(finger);
}

void InputSystem::TouchMove(int finger, Vec2 screen) {
  if (finger == 0 || FingerQueuedDown(finger)) events_.push_back({Kind::Move, finger, screen});
}

void InputSystem::TouchUp(int finger, const Vec2* screen) {
  if (!FingerQueuedDown(finger)) return;
  // The flag tells a lift without a point from a lift at (0, 0), as both carry the same vector.
  events_.push_back({Kind::Up, finger, screen ? *screen : Vec2{}, screen != nullptr});
  queuedDown_.erase(finger);
}

void InputSystem::TouchCancel(int finger) {
  if (!FingerQueuedDown(finger)) return;
  events_.push_back({Kind::Cancel, finger, {}, false});
  queuedDown_.erase(finger);
}

// Notches add up until the next Tick: 1 and then 2 arrive as 3.
void InputSystem::Scroll(float notches) { scrollQueued_ += notches; }

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) throw BadInput("no touch at index " + std::to_string(index));
  return fingers_[static_cast<size_t>(index)].touch;
}

bool InputSystem::TouchBeganOverUI(int fingerId) const {
  for (const Finger& f : fingers_)
    if (f.touch.fingerId == fingerId) return f.beganOverUI;
  return false;
}

// ---- the input step ----

InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

void InputSystem::DeliverTouches(bool underDialog) {
  // Fingers that ended or were canceled last frame stayed in the list so that the app could see
  // their final phase; they go now, before new events are applied.
  std::erase_if(fingers_, [](const Finger& f) { return !f.live(); });
  for (Finger& f : fingers_) {
    // A dialog over the app takes the fingers away from it.
    f.touch.phase = underDialog ? TouchPhase::Canceled : TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  // Both are taken before the events change anything, as the press and release edges and the delta
  // below are differences from the last frame.
  const bool wasHeld = held_;
  const Vec2 before = position_;
  std::set<int> delivered;
  // Delivery stops at the first event whose finger has already had one this frame, and events
  // behind it wait too, which keeps the queue order. For down 0, down 1, move 0, move 1, the first
  // frame takes both downs and the second both moves.
  while (!events_.empty() && !delivered.count(events_.front().finger)) {
    Event e = events_.front();
    events_.pop_front();
    delivered.insert(e.finger);
    Finger* f = FindFinger(e.finger);
    switch (e.kind) {
      case Kind::Down:
        // The driver lifts a finger before it goes down again; one that goes down on a dialog
        // is the dialog's, and the app never hears of it.
        if (f || underDialog) break;
        // Whether the touch began over the UI is decided once, here, and stays with the finger
        // even if it later slides off the element.
        fingers_.push_back({Touch{e.finger, e.at, {}, TouchPhase::Began, 1}, TopUIHit(e.at) != nullptr});
        break;
      case Kind::Move:
        if (f && !f->live()) break;  // taken away
        if (!f) {
          // The pointer moves without a finger down (a mouse over the screen).
          if (e.finger == 0) position_ = e.at;
          break;
        }
        f->touch.deltaPosition = e.at - f->touch.position;
        f->touch.position = e.at;
        // A move to the same point leaves the phase at Stationary.
        if (f->touch.deltaPosition.magnitude() > 0) f->touch.phase = TouchPhase::Moved;
        break;
      case Kind::Up:
        // A finger a dialog has taken away stays Canceled; turning it into Ended would make the
        // release below look like a normal one.
        if (!f || !f->live()) break;
        if (e.hasAt) {
          f->touch.deltaPosition = e.at - f->touch.position;
          f->touch.position = e.at;
        }
        f->touch.phase = TouchPhase::Ended;
        break;
      case Kind::Cancel:
        if (f) f->touch.phase = TouchPhase::Canceled;
        break;
    }
  }

  // The list is in the order the fingers went down, so the first live entry is the one that drives
  // the pointer.
  const Finger* first = nullptr;
  bool ended = false;
  for (const Finger& f : fingers_) {
    if (!first && f.live()) first = &f;
    ended = ended || f.touch.phase == TouchPhase::Ended;
  }
  held_ = first != nullptr;
  if (first)
    position_ = first->touch.position;
  else if (!fingers_.empty())
    position_ = fingers_.front().touch.position;  // where the last fingers left
  // These edges concern the pointer, not single fingers: a second finger going down is no new
  // press, and lifting one of two is no release.
  down_ = held_ && !wasHeld;
  up_ = wasHeld && !held_;
  // One finger that ended normally is enough to make this an ordinary release, even if another was
  // canceled in the same frame.
  cancelled_ = up_ && !ended;
  // The pointer may jump to where a finger goes down; a press therefore reports no movement, so
  // that the jump is not taken for a drag.
  delta_ = down_ ? Vec2{} : position_ - before;
  moved_ = delta_.magnitude() > 0;
}

void InputSystem::Tick(double) {
  keysDown_ = std::move(keysQueued_);
  // A moved-from set has no guaranteed content, so it is cleared explicitly.
  keysQueued_.clear();
  scroll_ = scrollQueued_;
  scrollQueued_ = 0;
  Services& services = Engine::Current().services();
  // Read once, before the back key is handled, so a frame whose Escape closes the dialog still
  // counts as under it and none of its input reaches the app.
  const bool underDialog = static_cast<bool>(services.dialog());
  if (underDialog) {
    if (keysDown_.count(KeyCode::Escape)) services.BackKeyOnDialog();
    // The queues were already drained above, so keys and wheel turns made during a dialog are
    // dropped rather than replayed after it closes.
    keysDown_.clear();
    scroll_ = 0;
  }
  // This runs under a dialog as well: it cancels the held fingers, and the release handler below
  // can then end the press.
  DeliverTouches(underDialog);
  if (down_)
    HandlePress();
  else if (up_)
    HandleRelease();
  else if (held_)
    HandleHeld(moved_);
}

// Clears what the press was tied to but leaves the queues, the fingers and held_ alone. With
// taken_ at None, a pointer that is still held sends nothing more until the next press. No exit
// events are sent for the hovered objects.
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

// Compares the old and new chains from the leaf up to the root and notifies just the difference.
// Moving from one child to its sibling sends exit to the first and enter to the second, while
// their common parent hears nothing. A null leaf gives an empty chain, so whatever was hovered
// gets its exit.
void InputSystem::UpdateHover(GameObject* leaf) {
  std::vector<GameObject*> chain;
  for (GameObject* g = leaf; g; g = g->parent()) chain.push_back(g);
  data_.pointerEnter = Ref<GameObject>(leaf);
  auto old = hovered_;
  std::vector<GameObject*> oldChain;
  for (auto& r : old)
    if (GameObject* g = r.get()) oldChain.push_back(g);
  // Exits are sent before enters, both from the leaf upwards.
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
  // Nothing of an earlier press, such as a drag target or a cleared click flag, may carry over
  // into this one.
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
    // Any UI hit claims the press, even when no element handles it, so colliders behind the UI are
    // not reached.
    taken_ = Taken::UI;
    UpdateHover(hit);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, "OnPointerDown", [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // If nothing takes the down event, the click handler becomes the pressed object; HandleRelease
    // compares against it, so a control that handles clicks alone can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = Ref<GameObject>(pressed);
    data_.rawPointerPress = Ref<GameObject>(hit);
    // This is just a candidate; the drag begins in HandleHeld once the pointer has moved far
    // enough.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data_.pointerDrag = Ref<GameObject>(drag);
    if (drag)
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, "OnInitializePotentialDrag",
          [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
    return;
  }

  if (auto collider = ColliderUnder(position_)) {
    taken_ = Taken::World;
    // The collider is kept besides its object because the release compares colliders.
    mouseCollider_ = collider;
    mouseTarget_ = Ref<GameObject>(&collider->gameObject());
    SendMouse(mouseTarget_.get(), "OnMouseDown", &MouseHandler::OnMouseDown);
  }
}

void InputSystem::HandleHeld(bool moved) {
  if (taken_ == Taken::World) {
    // Sent in each held frame, whether or not the pointer moved, unlike the UI path below.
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
  // The distance is measured from the press position, not from the last frame. With a threshold of
  // 10, two moves of 6 pixels in one direction give 6 and then 12, so the drag begins on the
  // second, and OnDrag follows OnBeginDrag in that same frame.
  if (!data_.dragging && (!data_.useDragThreshold || (position_ - data_.pressPosition).magnitude() >=
                                                         static_cast<float>(DragThreshold()))) {
    data_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                              [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A drag taken by another object (a scroll view around a button) ends the press.
    if (data_.pointerPress.get() != drag) {
      // The pressed object is kept in a local for its OnPointerUp, since the event data is cleared
      // first. With no pressed object and the click flag off, the later release sends no click.
      GameObject* pressed = data_.pointerPress.get();
      data_.pointerPress = nullptr;
      data_.rawPointerPress = nullptr;
      data_.eligibleForClick = false;
      ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                                [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    }
  }
  // The target is fetched again because the handlers run above may have destroyed it.
  if (data_.dragging)
    ExecuteEvents::Execute<IDragHandler>(data_.pointerDrag.get(), "OnDrag",
                                         [this](IDragHandler& h) { h.OnDrag(data_); });
}

void InputSystem::HandleRelease() {
  if (taken_ == Taken::World) {
    // Looked up before OnMouseUp runs, as that handler may move or remove colliders. Pressing one
    // collider and releasing over another of the same object gives OnMouseUp without
    // OnMouseUpAsButton.
    auto over = ColliderUnder(position_);
    bool sameCollider = over && over == mouseCollider_;
    GameObject* target = mouseTarget_.get();
    SendMouse(target, "OnMouseUp", &MouseHandler::OnMouseUp);
    if (sameCollider && !cancelled_) SendMouse(target, "OnMouseUpAsButton", &MouseHandler::OnMouseUpAsButton);
  } else if (taken_ == Taken::UI) {
    data_.position = position_;
    data_.delta = {};
    GameObject* hit = TopUIHit(position_);
    data_.pointerCurrentRaycast = {Ref<GameObject>(hit), position_};
    GameObject* pressed = data_.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                              [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // A click needs the handler found under the release point to be the pressed object, so sliding
    // from a button's label to its icon can still click, while releasing over another button
    // cannot. The order is pointer up, click, end of drag, then the hover exits.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickTarget && data_.eligibleForClick && !cancelled_)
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
// The engine is looked up on each call, so the facade follows whichever engine is current.
InputSystem& System() { return Engine::Current().system<InputSystem>(); }
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
// Buttons other than 0 return false before the engine is touched.
bool Input::GetMouseButtonDown(int button) { return button == 0 && System().buttonDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && System().buttonHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && System().buttonUp(); }
Vec3 Input::mousePosition() {
  Vec2 p = System().position();
  return {p.x, p.y, 0};
}
int Input::touchCount() { return System().touchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
Vec2 Input::mouseScrollDelta() { return {0, System().scrollDelta()}; }

}  // namespace eng
