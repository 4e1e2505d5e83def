/*
 * Keeps one shared shader for each name and reads a material's floats without adding missing ones.
 */
#include "platform/ui/material.h"

namespace eng {

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  // Entries stay until the program ends, so equal names give the same pointer.
  static std::map<std::string, std::shared_ptr<const Shader>> shaders;
  auto& s = shaders[name];
  if (!s) s = std::make_shared<const Shader>(name);
  return s;
}

Material::Material() : shader(Shader::Find(Shader::kSprite)) {}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

}  // namespace eng
