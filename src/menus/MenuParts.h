#pragma once
// Small helpers the menu screens share: names split at "_", the number an object's name
// carries, and checked list access that ends the step instead of reading past the end.
#include <string>
#include <vector>

#include "platform/core/errors.h"

namespace menus {

// The parts of a name between its "_"s ("qv_b_eng_Main" gives qv, b, eng, Main).
std::vector<std::string> SplitName(const std::string& name);

// The number after the first "_" of a name ("Song_04" gives 4). A name without that part, or
// whose part is not all digits, ends the step: it is not a menu item.
int NumberInName(const std::string& name);

// Entry `index` of a list (a vector, const or not).
template <class List>
auto& At(List& list, int index, const std::string& what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw eng::BadInput(what + ": no entry " + std::to_string(index) + " among " +
                        std::to_string(list.size()));
  return list[static_cast<size_t>(index)];
}

}  // namespace menus
