#include "platform/ui/material.h"

namespace eng {

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

}  // namespace eng
