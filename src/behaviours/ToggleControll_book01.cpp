/*
 * Finds a toggle's two images by object name and recolours them from its on state. Awake fills the
 * references and then paints the starting state through ValueChanged, the same method that is
 * registered for a scene to bind.
 */
#include "behaviours/ToggleControll_book01.h"

#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"

namespace {
const auto kToggle = eng::Register<ToggleControll_book01>("ToggleControll_book01")
                         .Field("toggle", &ToggleControll_book01::toggle)
                         .Field("background", &ToggleControll_book01::background)
                         .Field("checkmark", &ToggleControll_book01::checkmark)
                         .Field("visibleColor", &ToggleControll_book01::visibleColor)
                         .Field("inVisibleColor", &ToggleControll_book01::inVisibleColor)
                         .Method("ValueChanged", &ToggleControll_book01::ValueChanged);

std::string Alpha(const eng::Ref<eng::Image>& img) {
  if (!img) return "none";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(img->color.a));
  return buf;
}
}  // namespace

// The toggle must sit on this same object, as it is used unchecked, while either image may be
// missing. "Checkmark" is looked for under each child, not only under "Background", and the last
// match wins.
void ToggleControll_book01::Awake() {
  toggle = GetComponent<eng::Toggle>();
  for (eng::GameObject* child : toggle->gameObject().liveChildren()) {
    if (child->name == "Background") background = child->GetComponent<eng::Image>();
    for (eng::GameObject* grandchild : child->liveChildren())
      if (grandchild->name == "Checkmark") checkmark = grandchild->GetComponent<eng::Image>();
  }
  ValueChanged(toggle->isOn());
}

void ToggleControll_book01::ValueChanged(bool _isOn) {
  eng::Debug::Log(gameObject().name);
  // The whole colour is replaced, not just its alpha, so a tint set on the image itself is lost.
  if (eng::Image* b = background.get()) b->color = _isOn ? inVisibleColor : visibleColor;
  if (eng::Image* c = checkmark.get()) c->color = _isOn ? visibleColor : inVisibleColor;
}

std::string ToggleControll_book01::ShowState() const {
  return "background alpha " + Alpha(background) + ", checkmark alpha " + Alpha(checkmark);
}
