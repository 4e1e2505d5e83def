#pragma once
// Shows a toggle's state by the opacity of its two images: on, the check mark shows and the
// background does not; off, the other way round. ValueChanged is bound in the scene to the
// toggle's change.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

class ToggleControll_book01 final : public eng::Component {
 public:
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::Image> background;
  eng::Ref<eng::Image> checkmark;
  eng::Color visibleColor{1, 1, 1, 1};
  eng::Color inVisibleColor{1, 1, 1, 0};

  eng::Ref<eng::Image> Background() const { return background; }
  eng::Ref<eng::Image> Checkmark() const { return checkmark; }

  void Awake() override;
  void ValueChanged(bool _isOn);
  // "background alpha 0.00, checkmark alpha 1.00"
  std::string ShowState() const override;
};
