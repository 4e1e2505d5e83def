/*
 * Builds the one-line log text of a pointer event, writing "none" for objects that are not set.
 */
#include "platform/ui/pointer_events.h"

#include <cstdio>

namespace eng {

namespace {
std::string Point(Vec2 v) {
  char buf[64];
  // One decimal each, so (12.34, 5) reads "(12.3, 5.0)"; snprintf cuts text that would overrun the
  // buffer.
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", v.x, v.y);
  return buf;
}
std::string NameOf(const Ref<GameObject>& g) { return g ? g->name : std::string("none"); }
}  // namespace

std::string PointerEventData::ToString() const {
  return "position " + Point(position) + " delta " + Point(delta) + " press " + Point(pressPosition) +
         " enter " + NameOf(pointerEnter) + " pressed " + NameOf(pointerPress) + " drag " +
         NameOf(pointerDrag) + " dragging " + (dragging ? "true" : "false") + " click " +
         (eligibleForClick ? "true" : "false");
}

}  // namespace eng
