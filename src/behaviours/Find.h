#pragma once
// Lookup shortcuts by object name, over the active objects of the loaded scenes. The component
// lookups expect the object: without it the step ends.
#include <string>

#include "platform/core/gameobject.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

struct Find {
  // A null handle (which ends the step when used) when no active object has the name.
  static eng::Ref<eng::GameObject> Find_gameobject(const std::string& name);
  static eng::Ref<eng::Transform> Find_transform(const std::string& name);
  static eng::Ref<eng::Text> Find_text(const std::string& name);
  static eng::Ref<eng::Button> Find_buttont(const std::string& name);
  static eng::Ref<eng::Image> Find_image(const std::string& name);
  static eng::Ref<eng::InputField> Find_input(const std::string& name);
};
