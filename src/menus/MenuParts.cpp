/*
 * Splits object names at underscores and reads the item number from the second part, rejecting
 * names that carry none.
 */
#include "menus/MenuParts.h"

#include "app/DataManager.h"

namespace menus {

std::vector<std::string> SplitName(const std::string& name) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    size_t at = name.find('_', from);
    // Empty parts are kept: "a__b" gives "a", "" and "b", and an empty name gives one empty part.
    parts.push_back(name.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

int NumberInName(const std::string& name) {
  std::vector<std::string> parts = SplitName(name);
  // Nine digits at most, up to 999999999, keep the value within a 32-bit int.
  bool digits = parts.size() > 1 && !parts[1].empty() && parts[1].size() <= 9;
  for (size_t i = 0; digits && i < parts[1].size(); ++i) digits = parts[1][i] >= '0' && parts[1][i] <= '9';
  if (!digits) throw eng::BadInput("'" + name + "' carries no item number after its first \"_\"");
  return DataManager::IntParseFast(parts[1]);
}

}  // namespace menus
