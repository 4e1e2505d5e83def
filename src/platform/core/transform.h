#pragma once
// Transform: position, rotation and scale relative to the parent, and the rectangle of a UI
// element (its size; the anchored position is the local x and y, anchors at the parent's
// centre). Every game object has exactly one, as its first component. The hierarchy itself
// is owned by GameObject; the Transform methods here forward to it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const { return {localPosition.x, localPosition.y}; }
  void SetAnchoredPosition(Vec2 p) {
    localPosition.x = p.x;
    localPosition.y = p.y;
  }

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  Quat rotation() const;  // world
  void SetRotation(Quat world);
  Vec3 lossyScale() const;
  Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // Turns by Euler angles about the object's own axes (Self) or the world's.
  void Rotate(Vec3 eulers, Space relativeTo = Space::Self);
  Vec3 TransformPoint(Vec3 local) const;
  // The point in this transform's own space (a zero scale on an axis gives 0 there).
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;  // throws MissingObject when out of range
  // Child by name or "a/b/c" path below this transform; inactive children included.
  Ref<Transform> Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
};

using RectTransform = Transform;

}  // namespace eng
