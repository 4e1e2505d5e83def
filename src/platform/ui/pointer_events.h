#pragma once
// Pointer events of the UI. The input system raycasts the UI at the pointer and sends each
// event to the first object, from the hit up through its parents, that has a live enabled
// component handling that kind of event; every such component on that object gets it.
//
//  - press: IPointerDownHandler; the press belongs to that object, or, when none handles the
//    press, to the first IPointerClickHandler up the chain. IInitializePotentialDragHandler of
//    the first IDragHandler up the chain runs at once.
//  - move while held: once the pointer is farther than the drag threshold from where it
//    went down, IBeginDragHandler, then IDragHandler on every later move (the first drag in
//    the same frame as the begin). A drag taken by another object than the pressed one ends
//    the press: the pressed object gets IPointerUpHandler and no click follows.
//  - release: IPointerUpHandler of the pressed object; IPointerClickHandler when the first
//    click handler up from the object under the pointer is the pressed object; then
//    IEndDragHandler when a drag began.
//  - IPointerEnterHandler / IPointerExitHandler: the objects from the hit up to its root as
//    the pressed pointer comes over them or leaves them; all are left when it is lifted.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace eng {

struct RaycastResult {
  Ref<GameObject> gameObject;
  Vec2 screenPosition;
};

// The state of the one pointer, passed to every handler. Positions in screen pixels.
struct PointerEventData {
  Vec2 position;
  Vec2 delta;  // since the previous frame
  Vec2 pressPosition;
  int button = 0;  // the primary button (the finger)
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the topmost UI object under the pointer
  Ref<GameObject> pointerPress;     // the object the press belongs to
  Ref<GameObject> rawPointerPress;  // the object hit by the press
  Ref<GameObject> pointerDrag;      // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;

  // One line for debug logs.
  std::string ToString() const;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Sending events to handlers. Each call runs under the engine's Guard, so a failing handler
// ends only itself.
struct ExecuteEvents {
  // The live enabled components of g that handle H, in component order.
  template <class H>
  static std::vector<Ref<Component>> HandlersOn(const GameObject& g) {
    std::vector<Ref<Component>> out;
    if (g.isDestroying() || !g.activeInHierarchy()) return out;
    for (auto& c : g.components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
    return out;
  }

  // Sends the event to every handler on g; false when g has none.
  template <class H>
  static bool Execute(GameObject* g, const std::string& event, const std::function<void(H&)>& fn) {
    if (!g) return false;
    auto handlers = HandlersOn<H>(*g);
    for (auto& r : handlers) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      Engine::Current().GuardNamed([&] { return c->typeName() + "." + event; }, [&] { fn(*dynamic_cast<H*>(c)); });
    }
    return !handlers.empty();
  }

  // The first object from start up through its parents with a handler of H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
      if (!HandlersOn<H>(*g).empty()) return g;
    return nullptr;
  }

  // Sends the event to the first object up from start that handles it; that object, or null.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* start, const std::string& event,
                                      const std::function<void(H&)>& fn) {
    GameObject* g = GetEventHandler<H>(start);
    if (g) Execute<H>(g, event, fn);
    return g;
  }
};

}  // namespace eng
