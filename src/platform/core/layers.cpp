/*
 * Looks layers up by linear search in the current engine's name table, so an engine must be
 * current.
 */
#include "platform/core/layers.h"

#include "platform/core/engine.h"

namespace eng {

int LayerMask::NameToLayer(const std::string& name) {
  const auto& layers = Engine::Current().layerNames();
  // The lowest index wins when names repeat; an empty name matches nothing.
  for (int i = 0; i < static_cast<int>(layers.size()); ++i)
    if (!name.empty() && layers[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  const auto& layers = Engine::Current().layerNames();
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return "";
  return layers[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  // Names found at layers 0 and 8 give 1 | 256 = 257.
  int mask = 0;
  for (const std::string& n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

}  // namespace eng
