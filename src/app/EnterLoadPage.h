#pragma once
// The loading scene: loads the scene the app-state object names while the progress bar fills,
// then takes the transition cover off and lets the scene in.
#include <string>

#include "platform/core/component.h"
#include "platform/routine/routine.h"
#include "platform/ui/selectable.h"

class EnterLoadPage : public eng::Component {
 public:
  eng::Ref<eng::Slider> Slider;

  void Awake() override;
  eng::Routine Load(std::string Scene);
};
