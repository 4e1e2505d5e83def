#pragma once
// The shelf scene's substitute book data, filled in the scene: it stands in for the app-state
// object's per-book arrays when that object is absent. Indexes are book number - 1; readers
// expect at least ten entries (index with at(), so a short array ends only the step).
#include <string>
#include <vector>

#include "platform/core/component.h"

class Data_Controll : public eng::Component {
 public:
  std::vector<bool> bookDownLoad;
  std::vector<int> bookVersion;
  std::vector<std::string> bundleWebPath;
};
