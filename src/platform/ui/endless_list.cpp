/*
 * Makes a finite row of items scroll without end by shifting each along x in whole cycles, to
 * within half a cycle of the view rectangle's position. Init checks the setup and collects the
 * items; LateUpdate then repeats Arrange.
 */
#include "platform/ui/endless_list.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"
#include "platform/core/errors.h"
#include "platform/core/gameobject.h"

namespace eng {
namespace {
const auto kEndlessList = Register<EndlessList>("EndlessList")
                              .Field("itemParent", &EndlessList::itemParent)
                              .Field("itemSpacing", &EndlessList::itemSpacing)
                              .Method("Init", &EndlessList::Init);
}  // namespace

void EndlessList::Init() {
  Ref<ScrollRect> scroll = GetComponent<ScrollRect>();
  scroll.checked();
  Ref<Transform> parent = itemParent ? itemParent : scroll->content;
  parent.checked();
  // Written as a negation so that NaN is refused too.
  if (!(itemSpacing > 0))
    throw BadInput("EndlessList on " + gameObject().DescribeForError() + ": itemSpacing must be above 0");
  std::vector<Ref<Transform>> items;
  for (GameObject* child : parent->gameObject().liveChildren()) items.emplace_back(&child->transform());
  if (items.empty()) throw BadInput("EndlessList on " + gameObject().DescribeForError() + ": no items");
  scroll->movementType = MovementType::Unrestricted;
  // Stored only after the checks above, so an Init that throws leaves the earlier setup in place.
  scroll_ = scroll;
  parent_ = parent;
  items_ = std::move(items);
  Arrange();
}

void EndlessList::LateUpdate() {
  if (initialized()) Arrange();
}

void EndlessList::Arrange() {
  Transform* parent = parent_.get();
  ScrollRect* scroll = scroll_.get();
  if (!parent || !scroll) return;
  // Drops items that are gone or were moved to another parent, before the code below dereferences
  // them.
  std::erase_if(items_, [parent](const Ref<Transform>& t) { return !t || t->parent() != parent; });
  if (items_.empty()) return;
  float scale = parent->lossyScale().x;
  if (scale == 0) return;

  const float cycle = static_cast<float>(items_.size()) * itemSpacing;
  const float half = cycle / 2;
  const float centre = (scroll->viewRect().position().x - parent->position().x) / scale;
  for (auto& item : items_) {
    float offset = item->localPosition.x - centre;
    if (offset >= -half && offset < half) continue;
    // With five items 100 apart, cycle is 500 and half 250: an offset of 270 gives floor(520 /
    // 500) = 1 and becomes -230.
    item->localPosition.x -= std::floor((offset + half) / cycle) * cycle;
  }

  std::stable_sort(items_.begin(), items_.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
    return a->localPosition.x < b->localPosition.x;
  });
  bool inOrder = true;
  for (size_t i = 1; i < items_.size() && inOrder; ++i)
    inOrder = items_[i - 1]->GetSiblingIndex() < items_[i]->GetSiblingIndex();
  // Sending each item last in sorted order leaves the siblings ordered by x, after any that are
  // not items.
  if (!inOrder)
    for (auto& item : items_) item->SetAsLastSibling();
}

}  // namespace eng
