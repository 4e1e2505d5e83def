#pragma once
// EndlessList: makes the horizontal list of the ScrollRect on its object endless, so that the
// content can be scrolled either way without end and the items come round again.
//
// The items are the children of `itemParent` (the scroll view's content when not set) at Init;
// they lie `itemSpacing` apart along x, so n items make a cycle n × itemSpacing long. Each item is
// kept within half a cycle of the viewport's centre, the interval [centre - half, centre + half):
// an item beyond it moves by whole cycles to the other end. The items' x positions therefore stay
// the same modulo the cycle, so whichever item sits at the centre for a content position sits
// there whatever the wrapping did; and the items are kept in the children's order from left to
// right (an item that wraps to the left becomes the first child, to the right the last).
//
// Init() is the set-up: it takes the items, makes the scroll view Unrestricted (an endless list
// has no edges) and arranges them at once. From then on every LateUpdate arranges them again,
// also while the scroll view is disabled (a tween or code moving the content). Without a
// ScrollRect on its object, without items or without a positive itemSpacing Init ends its step
// with an error and the list stays as it is.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/ui/scroll_rect.h"

namespace eng {

class EndlessList final : public Component {
 public:
  Ref<RectTransform> itemParent;  // null: the scroll view's content
  float itemSpacing = 0;

  void Init();
  void LateUpdate() override;

  bool initialized() const { return !items_.empty(); }
  // The items in the children's order (left to right once arranged).
  std::vector<Ref<Transform>> items() const { return items_; }

 private:
  void Arrange();

  Ref<ScrollRect> scroll_;
  Ref<Transform> parent_;
  std::vector<Ref<Transform>> items_;
};

}  // namespace eng
