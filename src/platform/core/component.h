#pragma once
// Component: the base of every behaviour on a game object.
//
// Lifecycle, as the engine promises it:
//  - Awake: once, when the object is active in the hierarchy for the first time (at creation,
//    or at its first activation), even while the component itself is disabled.
//  - OnEnable / OnDisable: each time the component becomes (or stops being) both enabled and
//    on an object active in the hierarchy. SetActive runs them inside the call, parent first.
//  - Start: once, before its first Update, in the frame after its creation at the earliest.
//  - Update / LateUpdate: every frame while enabled and active, in hierarchy order.
//  - OnDestroy: when the engine frees it, in the destruction step of the frame.
// Deactivating the object or destroying the component ends its routines; disabling does not.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace eng {

class GameObject;
class Transform;
class Routine;
struct TypeDesc;
struct TypeEntry;
struct RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return enabled_ && !life_.destroying && objectActive_; }

  // Lifecycle callbacks; the engine calls them, app code overrides them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // What the runner's `show` prints beside the object for state that is seen, not traced (a
  // camera's size, a rig's rotation); empty for nothing.
  virtual std::string ShowState() const { return ""; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;

  // Routines. A named start can be stopped by that name on this component only; the body runs
  // at once up to its first wait.
  RoutineHandle StartCoroutine(const std::string& name, Routine routine);
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const std::string& name);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed invocation of a method registered for this component's type (no argument).
  void Invoke(const std::string& method, float seconds);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // The registered type name, or the C++ type name when the class is not registered.
  const std::string& typeName() const;
  const TypeDesc* typeDesc() const;

  std::string DescribeForError() const override;

  // Engine bookkeeping.
  struct LifeState {
    bool awoken = false;
    bool onEnabled = false;  // OnEnable ran and OnDisable has not since
    bool started = false;
    bool destroying = false;
    bool waitingForStart = false;  // on the engine's list of those waiting for Start
    int64_t createdFrame = 0;
  };
  LifeState& life() { return life_; }
  const LifeState& life() const { return life_; }
  // Moves each time a component on the engine's list waiting for Start is freed (counted on the
  // freeing thread): while it has not moved, every entry of that list is still alive.
  static uint64_t FreedBeforeStart();
  // The object sets both: once when the component is added, then whenever its own
  // activeInHierarchy changes, so isActiveAndEnabled reads only the component.
  void attach(GameObject* go, bool objectActive) {
    gameObject_ = go;
    objectActive_ = objectActive;
  }
  void setObjectActive(bool v) { objectActive_ = v; }
  // Asks for the lines the frame's passes read: the start (type, id) to the end of the life
  // state, which lies past the first line but within two (blocks are 16-byte aligned). Only the
  // address is used, so it may be one whose component was freed.
  [[gnu::always_inline]] static void PrefetchForFrame(const Component* c) { PrefetchLines(c, 2); }

 private:
  const TypeEntry& typeEntry() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool objectActive_ = false;  // the object's activeInHierarchy
  LifeState life_;
  mutable const TypeEntry* typeEntry_ = nullptr;  // found at the first question
};

}  // namespace eng
