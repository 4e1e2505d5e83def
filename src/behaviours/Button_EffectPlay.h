#pragma once
// An immediate-mode button " Play" at (20, 40), 80 x 20 pixels, that loads the current scene
// again.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/gui.h"

class Button_EffectPlay final : public eng::Component, public eng::GuiHandler {
 public:
  std::string nowScene;

  void OnEnable() override { eng::GuiSystem::Enlist(*this); }
  void OnGUI() override;
};
