#pragma once
// GameObject: a named node of a scene with a tag, a layer, its own active flag, ordered
// children and ordered components (the Transform first). It is active in the hierarchy when it
// and all its parents are. Destroy is deferred to the frame's destruction step, but a destroyed
// object leaves every lookup at once.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
 public:
  // From small blocks, beside the lists of the objects made before and after this one.
  using ComponentList = std::vector<std::unique_ptr<Component>, SmallBlockAllocator<std::unique_ptr<Component>>>;

  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  // Kept up to date on every change of the object's own flag, its destruction or its parent,
  // so asking costs the same at any depth.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  bool isDestroying() const { return destroying_; }

  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Live children in hierarchy order (destroyed ones left out).
  std::vector<GameObject*> liveChildren() const;
  // "Root/Child/Grandchild" from the scene root.
  std::string path() const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    return Ref<T>(static_cast<T*>(AddComponentInstance(std::make_unique<T>(std::forward<Args>(args)...))));
  }
  // Adds an already constructed component; runs Awake/OnEnable when the object is active.
  Component* AddComponentInstance(std::unique_ptr<Component> c, bool runLifecycle = true);
  const ComponentList& components() const { return components_; }

  // Lookups over every loaded scene; only objects active in the hierarchy are found.
  static Ref<GameObject> Find(const std::string& nameOrPath);
  static Ref<GameObject> FindWithTag(const std::string& tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(const std::string& tag);

  std::string DescribeForError() const override { return "'" + path() + "'"; }

  // Hierarchy plumbing used by Transform, Scene and the engine.
  void setParentInternal(GameObject* newParent, int index = -1);
  void setSceneRecursive(Scene* s);
  void markDestroying();
  std::unique_ptr<GameObject> detachChild(GameObject* child);
  // Takes out, in one pass, every child `take` picks; they come back detached, in order.
  std::vector<std::unique_ptr<GameObject>> detachChildrenIf(const std::function<bool(const GameObject&)>& take);
  void insertChild(std::unique_ptr<GameObject> child, int index);
  void removeDestroyedComponents();
  void setActiveSelfInternal(bool v);
  // Recomputes activeInHierarchy after the parent changed, and below where it changed.
  void refreshActiveInHierarchy();
  // The engine's marks while it frees a batch of destroyed objects (each a batch number).
  struct DestroyMarks {
    uint64_t top = 0, owner = 0, swept = 0;
    size_t slot = 0;
  };
  // Asks for the lines that a walk of the tree reads (flags, children, components) and no others.
  [[gnu::always_inline]] void PrefetchTreeFields() const {
    PrefetchSpan(&transform_, reinterpret_cast<const char*>(&components_ + 1) - 1);
  }
  DestroyMarks& destroyMarks() { return destroyMarks_; }
  const DestroyMarks& destroyMarks() const { return destroyMarks_; }

 private:
  void setActiveInHierarchy(bool v);

  Transform* transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  ComponentList components_;
  DestroyMarks destroyMarks_;

 public:
  // After what the frame's walks and the destruction read, so those sit in the first lines.
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
};

// Moves out, in one pass, every item from index `from` on that `take` picks, in order; the
// others keep their order.
template <class T, class Allocator, class Take>
std::vector<std::unique_ptr<T>> TakeOutIf(std::vector<std::unique_ptr<T>, Allocator>& list, size_t from, Take take) {
  std::vector<std::unique_ptr<T>> out;
  size_t kept = std::min(from, list.size());
  for (size_t i = kept; i < list.size(); ++i) {
    // Long lists: ask for an item's first lines a few turns ahead, so `take` finds them there.
    if (i + kPrefetchAhead < list.size()) PrefetchLines(list[i + kPrefetchAhead].get(), 3);
    if (take(*list[i]))
      out.push_back(std::move(list[i]));
    else if (kept++ != i)
      list[kept - 1] = std::move(list[i]);
  }
  list.resize(kept);
  return out;
}

// A counter that moves on every change of a tree: an object placed, moved or taken out, a
// component added or removed, a scene made or freed. Whoever keeps something built from the
// trees (the engine's list of components to update) rebuilds it when the counter has moved.
uint64_t TreeVersion();
void TreeChanged();

// Deferred destruction of an object (with its subtree) or of one component.
void Destroy(GameObject* obj);
void Destroy(Component* c);
template <class T>
void Destroy(const Ref<T>& r) {
  if (T* p = r.get()) Destroy(p);
}
// A new empty object as a root of the active scene (as `new GameObject(name)` does in an engine).
GameObject* NewGameObject(const std::string& name);
// Keeps a root object (and its subtree) across scene changes.
void DontDestroyOnLoad(GameObject& obj);

// First component of type T on an active object in any loaded scene.
template <class T>
Ref<T> FindObjectOfType();

// ---- templates ----

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (c->life().destroying) continue;
    if (auto* p = dynamic_cast<T*>(c.get())) return Ref<T>(p);
  }
  return Ref<T>::Missing(std::string("component ") + typeid(T).name() + " on " + DescribeForError());
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (auto& c : components_) {
    if (c->life().destroying) continue;
    if (auto* p = dynamic_cast<T*>(c.get())) out.emplace_back(p);
  }
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  if (destroying_ || (!includeInactive && !activeInHierarchy()))
    return Ref<T>::Missing(std::string("component ") + typeid(T).name() + " below " + DescribeForError());
  if (auto r = GetComponent<T>()) return r;
  for (auto& ch : children_) {
    if (auto r = ch->GetComponentInChildren<T>(includeInactive)) return r;
  }
  return Ref<T>::Missing(std::string("component ") + typeid(T).name() + " below " + DescribeForError());
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  if (destroying_ || (!includeInactive && !activeInHierarchy())) return out;
  for (auto& r : GetComponents<T>()) out.push_back(r);
  for (auto& ch : children_) {
    for (auto& r : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(r);
  }
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (auto r = g->GetComponent<T>()) return r;
  }
  return Ref<T>::Missing(std::string("component ") + typeid(T).name() + " above " + DescribeForError());
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().GetComponentInChildren<T>(includeInactive);
}

}  // namespace eng

namespace eng {
std::vector<class Scene*> LoadedScenesForLookup();
std::vector<GameObject*> LiveRootsOf(class Scene* s);

template <class T>
Ref<T> FindObjectOfType() {
  for (Scene* s : LoadedScenesForLookup())
    for (GameObject* r : LiveRootsOf(s))
      if (auto c = r->GetComponentInChildren<T>(false)) return c;
  return Ref<T>::Missing(std::string("an object with component ") + typeid(T).name());
}
}  // namespace eng
