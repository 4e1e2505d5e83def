#pragma once
// ScrollRect: a scroll view. The pointer drags the `content` rectangle inside the viewport (the
// `viewport` rectangle, or the scroll view's own when that is not set); released, a fling glides
// on and slows down frame by frame.
//
// What it promises:
//  - Drag: from the begin of a drag (past the drag threshold, see pointer_events.h) the content
//    follows the pointer's movement since that begin, one to one in the units of the content's
//    parent, on the axes switched on by `horizontal` and `vertical`.
//  - Inertia: while dragged, `velocity` follows the content's movement per frame, smoothed over
//    about 0.1 s, so a finger held still before the release leaves no fling. Not dragged, each
//    LateUpdate multiplies the velocity by decelerationRate^deltaTime, sets an axis below 1 unit/s
//    to 0 and moves the content by velocity × deltaTime. Frames are fixed, so a fling always glides
//    the same way and stops in the same frame. Without `inertia` the content stops at the release.
//    StopMovement() ends a glide at once.
//  - movementType: Clamped (the default) keeps the normalised position of each scrolled axis in
//    [0, 1], for drags, glides, the setter and anything else that moves the content (a tween), and
//    an edge stops the glide on that axis. Elastic lets a drag take the content past an edge and,
//    once released, pulls it back: the overshoot shrinks by the fraction 1 - e^(-deltaTime /
//    elasticity) a frame. Unrestricted never holds the content.
//  - Normalised position: horizontally 0 when the content's left edge is at the viewport's left
//    edge and 1 when its right edge is at the viewport's right edge (vertically: bottom, top); 0
//    when content and viewport are as wide. SetHorizontalNormalizedPosition moves the content at
//    once, also while the component is disabled, so the world positions of everything below the
//    content follow at once. Rotation is not taken into account.
//  - onValueChanged: raised in LateUpdate, once in every frame in which the content's local
//    position or size changed since the last report, whatever moved it (drag, glide, tween, code);
//    only while enabled: a change made while disabled is never reported. Its argument is the
//    normalised position as a 2D vector [x, y], which binds to a method taking a Vec2.
//  - Pointer events: the input system sends an event to every handler on the object it picks, so
//    a component beside the scroll view that handles press, release, begin drag, drag and end drag
//    hears them with it, even while the scroll view is disabled: the drags whenever the scroll
//    view is dragged; the press and the release when the press lands on the scroll view or on
//    something below it that takes no press (a button inside the content keeps its press, and
//    loses it when the drag begins). Cancel (ICancelHandler) comes from the scroll view itself: it
//    is sent to the handlers beside it when the scroll view is disabled during a drag, which ends
//    that drag for the scroll view; it takes no part in the rest of the gesture.
//  - Disabled, it takes no pointer events, does not glide and raises nothing; disabling ends the
//    glide.
#include "platform/assets/registry.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/ui/pointer_events.h"

namespace eng {

// The gesture on a scroll view was cut off (see ScrollRect).
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(PointerEventData& eventData) = 0;
};

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;  // seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second of glide
  UIEvent onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // Throw MissingObject without content.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  Vec2 normalizedPosition() const;

  RectTransform& viewRect() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  struct Span {
    float min, size;
  };
  float NormalizedPosition(int axis) const;
  // The content's local coordinate on an axis that puts it at this normalised position.
  float LocalAt(int axis, float normalized) const;
  // How far the content's local coordinate lies beyond the range [0, 1] (0 inside).
  float Overshoot(int axis, float local) const;
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  float ParentScale(int axis) const;
  static Span SpanOf(const Transform& t, int axis);
  void RememberReported();

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 lastFramePosition_;  // the content's local position at the previous LateUpdate
  PointerEventData dragData_;
  bool hasReported_ = false;
  Vec3 reportedPosition_;
  Vec2 reportedSize_;
};

}  // namespace eng
