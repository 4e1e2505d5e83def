/*
 * Converts between a transform's local values and world space by walking the parent chain
 * recursively. No world value is cached, so a read costs one step per ancestor, and a direct write
 * to a local field shows in the next read. The world setters work the other way: they take the
 * parent's world values out of the target and store the local remainder. Hierarchy changes go
 * through GameObject, which owns the child lists.
 */
#include "platform/core/transform.h"

#include "platform/core/gameobject.h"
#include "platform/core/scene.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

// Scale, then rotation, then translation, and the result is a point in the parent's space, which
// the parent maps on in the same way.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation.Rotate(local.Scale(localScale)) + localPosition;
  if (Transform* t = parent()) return t->TransformPoint(p);
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The recursion reaches the root first, so the outermost transform is undone first and this
  // one's own last.
  Vec3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  Vec3 unrot = localRotation.Inverse().Rotate(p - localPosition);
  return {localScale.x != 0 ? unrot.x / localScale.x : 0, localScale.y != 0 ? unrot.y / localScale.y : 0,
          localScale.z != 0 ? unrot.z / localScale.z : 0};
}

Vec3 Transform::position() const {
  // The local position is already a point in the parent's space, so this object's own rotation and
  // scale play no part.
  if (Transform* t = parent()) return t->TransformPoint(localPosition);
  return localPosition;
}

Quat Transform::rotation() const {
  if (Transform* t = parent()) return t->rotation() * localRotation;
  return localRotation;
}

void Transform::SetPosition(Vec3 world) {
  Transform* t = parent();
  if (!t) {
    localPosition = world;
    return;
  }
  // With an unrotated parent at x 10 and scale 2, world x 14 gives 4 relative and a local x of 2.
  Vec3 rel = world - t->position();
  Vec3 unrot = t->rotation().Inverse().Rotate(rel);
  Vec3 s = t->lossyScale();
  localPosition = {s.x != 0 ? unrot.x / s.x : 0, s.y != 0 ? unrot.y / s.y : 0, s.z != 0 ? unrot.z / s.z : 0};
}

void Transform::SetRotation(Quat world) {
  Transform* t = parent();
  localRotation = t ? t->rotation().Inverse() * world : world;
}

void Transform::Rotate(Vec3 eulers, Space relativeTo) {
  Quat turn = Quat::Euler(eulers);
  if (relativeTo == Space::Self)
    localRotation = localRotation * turn;
  else
    SetRotation(turn * rotation());
}

Vec3 Transform::lossyScale() const {
  if (Transform* t = parent()) return t->lossyScale().Scale(localScale);
  return localScale;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  // World values are read before the move, because afterwards the same calls would go through the
  // new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  gameObject().setParentInternal(p ? &p->gameObject() : nullptr);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent() ? parent()->lossyScale() : Vec3::one();
    // World scale 2 under a parent of scale 4 becomes local 0.5; on an axis where the parent's
    // scale is zero the world scale is kept as it is.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
}

int Transform::childCount() const { return static_cast<int>(gameObject().liveChildren().size()); }

Transform& Transform::GetChild(int index) const {
  auto kids = gameObject().liveChildren();
  if (index < 0 || index >= static_cast<int>(kids.size()))
    throw MissingObject("child " + std::to_string(index) + " of " + gameObject().DescribeForError());
  return kids[static_cast<size_t>(index)]->transform();
}

Ref<Transform> Transform::Find(const std::string& path) const {
  const GameObject* at = &gameObject();
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    // The first child with the name wins, and the search does not come back to try a later one of
    // the same name.
    for (auto* c : at->liveChildren())
      if (c->name == part) {
        next = c;
        break;
      }
    if (!next) return Ref<Transform>::Missing("'" + path + "' below " + gameObject().DescribeForError());
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return Ref<Transform>(&at->transform());
}

int Transform::GetSiblingIndex() const {
  const GameObject& g = gameObject();
  const auto& list = g.parent() ? g.parent()->children() : g.scene()->roots();
  int i = 0;
  for (auto& c : list) {
    if (c.get() == &g) return i;
    if (!c->isDestroying()) ++i;
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& g = gameObject();
  auto& owner = g.parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.parent()->children())
                           : g.scene()->rootsMutable();
  auto it = std::find_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == &g; });
  if (it == owner.end()) return;
  // The owning pointer is moved out before the erase, which would otherwise destroy the object.
  auto self = std::move(*it);
  owner.erase(it);
  int clamped = std::max(0, std::min(index, static_cast<int>(owner.size())));
  owner.insert(owner.begin() + clamped, std::move(self));
  TreeChanged();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace eng
