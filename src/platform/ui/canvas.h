#pragma once
// Canvas: a root of UI. Graphics are drawn and hit only below an enabled Canvas; disabling
// the component hides everything below it, nested canvases too. The nearest Canvas above a
// graphic gives its sortingOrder: higher is drawn on top and takes hits first.
//
// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree. A false flag on
// any enabled group above an element holds for the element; a disabled group counts as absent.
//
// CanvasRenderer: the colour of a drawn UI object, kept apart from its Graphic's colour (the
// alpha that fades act on).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class GameObject;

class Canvas final : public Component {
 public:
  int sortingOrder = 0;
};

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasRenderer final : public Component {
 public:
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Color color_ = Color::white();
};

// Whether every enabled CanvasGroup from the object up allows interaction.
bool CanvasGroupsAllowInteraction(const GameObject& g);
// Whether every enabled CanvasGroup from the object up lets its graphics take pointer hits.
bool CanvasGroupsAllowRaycasts(const GameObject& g);

}  // namespace eng
