#pragma once
// RefList: the components a frame system drives, each once, held weakly. Ticks walk a copy, so
// a callback may add or remove entries while the system is walking them.
#include <algorithm>
#include <vector>

#include "platform/core/object.h"

namespace eng {

template <class T>
class RefList {
 public:
  void Add(T& item) {
    for (auto& r : items_)
      if (r.get() == &item) return;
    items_.emplace_back(&item);
  }
  void Remove(const T* item) {
    std::erase_if(items_, [item](const Ref<T>& r) { return r.get() == item; });
  }
  // Drops the freed entries and those the predicate rejects.
  template <class Keep>
  void Prune(Keep keep) {
    std::erase_if(items_, [&keep](const Ref<T>& r) { return !r.get() || !keep(*r.get()); });
  }
  void PruneFreed() {
    Prune([](const T&) { return true; });
  }
  std::vector<Ref<T>> Snapshot() const { return items_; }
  void Clear() { items_.clear(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace eng
