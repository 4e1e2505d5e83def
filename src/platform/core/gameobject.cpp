/*
 * Builds and reshapes the tree of objects: a parent owns its children through unique_ptr, and a
 * move detaches the subtree and hands that ownership to the new parent or to the scene. Each
 * object caches whether it is active in the hierarchy, and this is recomputed from the top down
 * after a change of flag or parent. The public operations compare that cached value before and
 * after, and tell the engine only when it flipped, so that lifecycle callbacks follow. Structural
 * changes also move a per-thread counter by which lists built from the tree are known to be stale.
 */
#include "platform/core/gameobject.h"

#include <algorithm>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace eng {

namespace {
// Per thread: a tree is changed only on the thread of its engine. A plain count, as a shared
// atomic one would make every change wait for the writes before it.
thread_local uint64_t t_treeVersion = 1;
}

uint64_t TreeVersion() { return t_treeVersion; }
void TreeChanged() { ++t_treeVersion; }

GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->attach(this, activeInHierarchy_);
  // Without a current engine the component keeps its default createdFrame; an object can still be
  // built outside a run.
  if (Engine* e = Engine::CurrentOrNull()) t->life().createdFrame = e->creationFrame();
  components_.push_back(std::move(t));
}

// The Transform is the first component, so it is freed last and the others can still reach it
// while they go.
GameObject::~GameObject() {
  TreeChanged();
  // Children first, then components in reverse, so nothing sees a half-freed parent.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

// Reads the parent's cached flag instead of climbing the tree, so the parent must be up to date
// before this is called.
void GameObject::refreshActiveInHierarchy() {
  auto expected = [](const GameObject& g) {
    return g.activeSelf_ && !g.destroying_ && (!g.parent_ || g.parent_->activeInHierarchy_);
  };
  // Only where the state changes does it change below; no recursion, for deep trees.
  if (expected(*this) == activeInHierarchy_) return;
  std::vector<GameObject*> todo{this};
  while (!todo.empty()) {
    GameObject* g = todo.back();
    todo.pop_back();
    bool now = expected(*g);
    // An unchanged node ends the walk on its branch. With A over B over C and B switched off
    // itself, turning A off flips A, finds B already inactive and never visits C.
    if (now == g->activeInHierarchy_) continue;
    g->setActiveInHierarchy(now);
    for (auto& c : g->children_) todo.push_back(c.get());
  }
}

void GameObject::setActiveInHierarchy(bool v) {
  activeInHierarchy_ = v;
  for (auto& c : components_) c->setObjectActive(v);
}

// Changes the flag and the cached states but, unlike SetActive, does not ask the engine to run
// lifecycle callbacks.
void GameObject::setActiveSelfInternal(bool v) {
  activeSelf_ = v;
  refreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroying_) return;
  // Switching on a child of an inactive parent changes only its own flag: was and now are both
  // false, so the engine is not told until a parent becomes active.
  bool was = activeInHierarchy_;
  activeSelf_ = value;
  refreshActiveInHierarchy();
  bool now = activeInHierarchy_;
  Engine* e = Engine::CurrentOrNull();
  if (!e || !scene_) return;
  if (!was && now) e->SyncLifecycle(*this);
  if (was && !now) e->NotifyDeactivated(*this);
}

std::vector<GameObject*> GameObject::liveChildren() const {
  std::vector<GameObject*> out;
  for (auto& c : children_)
    if (!c->destroying_) out.push_back(c.get());
  return out;
}

std::string GameObject::path() const {
  if (!parent_) return name;
  return parent_->path() + "/" + name;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c, bool runLifecycle) {
  // The raw pointer outlives the move below, since the list holds pointers and its growth does not
  // relocate the component.
  Component* raw = c.get();
  raw->attach(this, activeInHierarchy_);
  if (Engine* e = Engine::CurrentOrNull()) raw->life().createdFrame = e->creationFrame();
  components_.push_back(std::move(c));
  TreeChanged();
  if (runLifecycle && scene_)
    if (Engine* e = Engine::CurrentOrNull()) e->ComponentAdded(raw);
  return raw;
}

namespace {
// Leaves the list empty when no engine is current, so lookups then find nothing instead of
// throwing.
void CollectScenes(std::vector<Scene*>& out) {
  if (Engine* e = Engine::CurrentOrNull()) out = e->loadedScenes();
}

// Depth first, parent before children. Checking only the object's own flag is enough because the
// walk starts at a root and turns back at the first inactive object.
GameObject* FindByName(GameObject* g, const std::string& name) {
  if (g->isDestroying() || !g->activeSelf()) return nullptr;
  if (g->name == name) return g;
  for (auto* c : g->liveChildren())
    if (auto* f = FindByName(c, name)) return f;
  return nullptr;
}

void FindByTag(GameObject* g, const std::string& tag, std::vector<Ref<GameObject>>& out, bool firstOnly) {
  if (g->isDestroying() || !g->activeSelf()) return;
  if (firstOnly && !out.empty()) return;
  if (g->tag == tag) {
    out.emplace_back(g);
    if (firstOnly) return;
  }
  for (auto* c : g->liveChildren()) FindByTag(c, tag, out, firstOnly);
}
}  // namespace

Ref<GameObject> GameObject::Find(const std::string& nameOrPath) {
  std::vector<Scene*> scenes;
  CollectScenes(scenes);
  if (nameOrPath.find('/') != std::string::npos) {
    // "/Root/Child/Leaf" loses its leading slash, then splits into the root name "Root" and the
    // rest "Child/Leaf", which the root's Transform resolves. Several roots may share a name, so a
    // miss below one goes on to the next.
    std::string p = nameOrPath;
    if (!p.empty() && p[0] == '/') p = p.substr(1);
    auto slash = p.find('/');
    std::string rootName = p.substr(0, slash);
    std::string rest = p.substr(slash + 1);
    for (Scene* s : scenes) {
      for (auto* r : s->liveRoots()) {
        if (r->name != rootName || !r->activeSelf()) continue;
        auto t = r->transform().Find(rest);
        if (t && t->gameObject().activeInHierarchy()) return Ref<GameObject>(&t->gameObject());
      }
    }
    return Ref<GameObject>::Missing("object '" + nameOrPath + "'");
  }
  for (Scene* s : scenes)
    for (auto* r : s->liveRoots())
      if (auto* f = FindByName(r, nameOrPath)) return Ref<GameObject>(f);
  return Ref<GameObject>::Missing("object '" + nameOrPath + "'");
}

Ref<GameObject> GameObject::FindWithTag(const std::string& tag) {
  std::vector<Scene*> scenes;
  CollectScenes(scenes);
  std::vector<Ref<GameObject>> out;
  for (Scene* s : scenes)
    for (auto* r : s->liveRoots()) {
      FindByTag(r, tag, out, true);
      if (!out.empty()) return out.front();
    }
  return Ref<GameObject>::Missing("object tagged '" + tag + "'");
}

// No match gives an empty list, where FindWithTag gives a Missing reference.
std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<Scene*> scenes;
  CollectScenes(scenes);
  std::vector<Ref<GameObject>> out;
  for (Scene* s : scenes)
    for (auto* r : s->liveRoots()) FindByTag(r, tag, out, false);
  return out;
}

void GameObject::setSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setSceneRecursive(s);
}

// Only marks the subtree; nothing is freed here. With destroying_ set, later refreshes keep the
// object inactive whatever its parent does.
void GameObject::markDestroying() {
  destroying_ = true;
  setActiveInHierarchy(false);
  for (auto& c : components_) c->life().destroying = true;
  for (auto& ch : children_) ch->markDestroying();
}

// The parent is cleared before the refresh, so a detached child counts as active by its own flag
// alone. Its scene_ stays as it was, which setParentInternal relies on to make it a root of the
// same scene. Returns null when the object is not a child of this one.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      owned->refreshActiveInHierarchy();
      TreeChanged();
      return owned;
    }
  }
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>> GameObject::detachChildrenIf(
    const std::function<bool(const GameObject&)>& take) {
  auto out = TakeOutIf(children_, 0, take);
  for (auto& c : out) {
    c->parent_ = nullptr;
    c->refreshActiveInHierarchy();
  }
  if (!out.empty()) TreeChanged();
  return out;
}

void GameObject::insertChild(std::unique_ptr<GameObject> child, int index) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->setSceneRecursive(scene_);
  // A negative or too large index appends.
  if (index < 0 || index > static_cast<int>(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  raw->refreshActiveInHierarchy();
  TreeChanged();
}

void GameObject::setParentInternal(GameObject* newParent, int index) {
  // The same parent with an index of 0 or more is a reorder and goes on. The index counts the list
  // after removal: moving A to 2 in A, B, C leaves B, C and gives B, C, A.
  if (newParent == parent_ && index < 0) return;
  // Checked before anything is detached, so a refused move leaves the tree as it was.
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) throw BadInput("cannot parent " + DescribeForError() + " below itself");
  // Taken before detaching, which may itself flip the flag; only the states at both ends of the
  // move decide whether the engine is told.
  bool was = activeInHierarchy_;
  std::unique_ptr<GameObject> owned;
  if (parent_)
    owned = parent_->detachChild(this);
  else if (scene_)
    owned = scene_->detachRoot(this);
  if (!owned) return;  // not in a tree: nothing owns it
  if (newParent) {
    newParent->insertChild(std::move(owned), index);
  } else {
    Scene* s = scene_;
    s->insertRoot(std::move(owned), index);
  }
  bool now = activeInHierarchy_;
  if (Engine* e = Engine::CurrentOrNull()) {
    if (!was && now) e->SyncLifecycle(*this);
    if (was && !now) e->NotifyDeactivated(*this);
  }
}

void GameObject::removeDestroyedComponents() {
  // The Transform (first) stays.
  auto dead = TakeOutIf(components_, 1, [](const Component& c) { return c.life().destroying; });
  if (!dead.empty()) TreeChanged();
}

// Null is ignored, but a real object needs a run in progress, as Engine::Current throws without
// one.
void Destroy(GameObject* obj) {
  if (obj) Engine::Current().QueueDestroy(obj);
}
void Destroy(Component* c) {
  if (c) Engine::Current().QueueDestroy(c);
}

GameObject* NewGameObject(const std::string& name) {
  Engine& e = Engine::Current();
  Scene* s = e.activeScene();
  if (!s) s = &e.CreateEmptyScene("Untitled");
  auto owned = std::make_unique<GameObject>(name);
  GameObject* raw = owned.get();
  s->insertRoot(std::move(owned));
  return raw;
}

void DontDestroyOnLoad(GameObject& obj) {
  // The whole root moves, even when a deeply nested child is passed.
  GameObject* root = &obj;
  while (root->parent()) root = root->parent();
  Engine& e = Engine::Current();
  Scene& kept = e.keptScene();
  if (root->scene() == &kept || !root->scene()) return;
  auto owned = root->scene()->detachRoot(root);
  if (owned) kept.insertRoot(std::move(owned));
}

}  // namespace eng
