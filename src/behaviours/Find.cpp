/*
 * Every lookup goes through Find_gameobject and searches afresh, with nothing cached; the
 * component lookups then ask the found object itself for the type.
 */
#include "behaviours/Find.h"

eng::Ref<eng::GameObject> Find::Find_gameobject(const std::string& name) {
  return eng::GameObject::Find(name);
}

// transform() gives a reference, so its address is wrapped in a handle here.
eng::Ref<eng::Transform> Find::Find_transform(const std::string& name) {
  return eng::Ref<eng::Transform>(&Find_gameobject(name)->transform());
}

eng::Ref<eng::Text> Find::Find_text(const std::string& name) {
  return Find_gameobject(name)->GetComponent<eng::Text>();
}

eng::Ref<eng::Button> Find::Find_buttont(const std::string& name) {
  return Find_gameobject(name)->GetComponent<eng::Button>();
}

eng::Ref<eng::Image> Find::Find_image(const std::string& name) {
  return Find_gameobject(name)->GetComponent<eng::Image>();
}

eng::Ref<eng::InputField> Find::Find_input(const std::string& name) {
  return Find_gameobject(name)->GetComponent<eng::InputField>();
}
