#pragma once
// Layers by name. Each run has one table from layer index (0 to 31) to name: the engine's own
// layers, then the project's, which the build list names ("layers": {"8": "DragContents"}).
#include <initializer_list>
#include <string>

namespace eng {

struct LayerMask {
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // "" for an unnamed layer.
  static std::string LayerToName(int layer);
  // The mask with the bit of every named layer set; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace eng
