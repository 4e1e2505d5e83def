#pragma once
// Screen coordinates and the UI hit test.
//
// Screen coordinates are pixels with the origin at the bottom-left corner of the screen, which
// is Services::screenWidth by Services::screenHeight. The world and the UI share one unscaled
// plane whose (0, 0) is the centre of the screen: screen = world + (width / 2, height / 2).
//
// A UI element's rectangle is centred on the world position (x, y) of its Transform and measures
// sizeDelta × lossyScale; rotation is not taken into account. Edges count as inside.
#include <vector>

#include "platform/core/math.h"

namespace eng {

class GameObject;
class Transform;

struct ScreenRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  Vec2 center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
};

Vec2 WorldToScreenPoint(Vec3 world);
// The world point under a screen point (z 0).
Vec3 ScreenToWorldPoint(Vec2 screen);
ScreenRect ScreenRectOf(const Transform& t);

// The UI elements containing the screen point, topmost first. An element is a live Graphic,
// enabled on an active object, with raycastTarget set, below an enabled Canvas (see canvas.h)
// and below no enabled CanvasGroup whose blocksRaycasts is false. Topmost: the higher
// sortingOrder of the nearest Canvas first; at equal order the later loaded scene first (the
// scene of kept objects counts as the last), then the later in hierarchy order (drawn later,
// so on top; a child is drawn after its parent). The pointers are for this call only.
std::vector<GameObject*> UIRaycastAll(Vec2 screenPos);
// Whether any UI element is under the screen point.
bool UIRaycastHits(Vec2 screenPos);

}  // namespace eng
