/*
 * Scrolls a content rectangle behind a viewport, by drag, glide or code. Pointer events place the
 * content directly while a drag lasts; LateUpdate then estimates the velocity, and once the drag
 * is over it glides the content or pulls it back to the edge. NormalizedPosition and LocalAt
 * convert in opposite directions between the content's place and its scroll position, and
 * Overshoot builds on LocalAt to find the edges. Change events come from LateUpdate alone, which
 * compares with the last reported state and so also notices moves made by other code.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace eng {
namespace {
// Per second: how fast the drag's velocity estimate follows the latest frame (about 0.1 s).
constexpr float kVelocitySmoothing = 10;
// Below this speed (units per second) a glide stops.
constexpr float kRestSpeed = 1;
// Differences below this are float noise of the world-space round trip, not movement.
constexpr float kEpsilon = 1e-3f;
// An elastic pull-back this close to the edge lands on it.
constexpr float kElasticLanding = 1e-2f;

float& At(Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

const auto kScrollRect =
    Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .FieldFn("movementType",
                 [](ScrollRect& s, const Json& v, LoadContext& ctx) {
                   if (v.is_string()) {
                     const std::string name = v.get<std::string>();
                     if (name == "Unrestricted")
                       s.movementType = MovementType::Unrestricted;
                     else if (name == "Elastic")
                       s.movementType = MovementType::Elastic;
                     else if (name == "Clamped")
                       s.movementType = MovementType::Clamped;
                     else
                       ctx.Fail("unknown movement type '" + name + "'");
                     return;
                   }
                   int i = 0;
                   FieldTraits<int>::Read(i, v, ctx);
                   if (i < 0 || i > 2) ctx.Fail("movement type out of range");
                   s.movementType = static_cast<MovementType>(i);
                 })
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}  // namespace

RectTransform& ScrollRect::viewRect() const { return viewport ? *viewport : transform(); }

// World-space extent along one axis, centred on the transform's position; the absolute value keeps
// the size positive under a negative scale.
ScrollRect::Span ScrollRect::SpanOf(const Transform& t, int axis) {
  float size = std::fabs(At(t.sizeDelta, axis) * At(t.lossyScale(), axis));
  return {At(t.position(), axis) - size / 2, size};
}

// World distances are divided by this to become local ones, so a scale of 0 is replaced by 1.
float ScrollRect::ParentScale(int axis) const {
  Transform* p = content->parent();
  float s = p ? At(p->lossyScale(), axis) : 1;
  return s != 0 ? s : 1;
}

// A view from -50 with size 100 over content from -100 with size 300 leaves a range of 200 and
// gives (-50 + 100) / 200 = 0.25. With equal sizes there is nothing to scroll and the result is 0.
float ScrollRect::NormalizedPosition(int axis) const {
  Span view = SpanOf(viewRect(), axis);
  Span box = SpanOf(*content, axis);
  float range = box.size - view.size;
  if (std::fabs(range) < kEpsilon) return 0;
  return (view.min - box.min) / range;
}

// The local position that would give the normalized value: 0 brings the lower edges of view and
// content together, 1 the upper ones. With a view from -50 and a range of 200, the value 1 wants
// the content's lower edge at -250; if it lies at -100, that is -150 in the world, or -75 locally
// under a parent scale of 2.
float ScrollRect::LocalAt(int axis, float normalized) const {
  Span view = SpanOf(viewRect(), axis);
  Span box = SpanOf(*content, axis);
  float range = box.size - view.size;
  if (std::fabs(range) < kEpsilon) range = 0;
  float wantedMin = view.min - normalized * range;
  return At(content->localPosition, axis) + (wantedMin - box.min) / ParentScale(axis);
}

// Signed distance past the nearer limit, so subtracting it lands on the edge: with limits -150 and
// 50, 70 gives 20 and -160 gives -10. `local` may be a position not yet written to the content, as
// the content's present place cancels out in LocalAt.
float ScrollRect::Overshoot(int axis, float local) const {
  float a = LocalAt(axis, 0), b = LocalAt(axis, 1);
  // Which end is lower depends on whether the content is larger or smaller than the view.
  float lo = std::min(a, b), hi = std::max(a, b);
  if (local < lo - kEpsilon) return local - lo;
  if (local > hi + kEpsilon) return local - hi;
  return 0;
}

float ScrollRect::horizontalNormalizedPosition() const {
  content.checked();
  return NormalizedPosition(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  content.checked();
  // Other movement types take values outside 0 to 1; an elastic list is then pulled back by
  // LateUpdate. The velocity is left alone, so a running glide goes on from the new place.
  if (movementType == MovementType::Clamped) value = std::clamp(value, 0.f, 1.f);
  content->localPosition.x = LocalAt(0, value);
}

Vec2 ScrollRect::normalizedPosition() const {
  content.checked();
  return {NormalizedPosition(0), NormalizedPosition(1)};
}

// Sets the state that later frames are compared with. On enabling, it also keeps moves made while
// disabled from counting as velocity or being reported.
void ScrollRect::RememberReported() {
  hasReported_ = static_cast<bool>(content);
  if (!hasReported_) return;
  reportedPosition_ = content->localPosition;
  reportedSize_ = content->sizeDelta;
  lastFramePosition_ = {reportedPosition_.x, reportedPosition_.y};
}

// ---- lifecycle ----

void ScrollRect::OnEnable() { RememberReported(); }

// A drag cut short ends with OnCancel instead of OnEndDrag, carrying the last event data the drag
// stored. dragging_ is cleared first, so handlers that call back find the drag already over.
void ScrollRect::OnDisable() {
  velocity_ = {};
  if (!dragging_) return;
  dragging_ = false;
  ExecuteEvents::Execute<ICancelHandler>(&gameObject(), "OnCancel",
                                         [this](ICancelHandler& h) { h.OnCancel(dragData_); });
}

void ScrollRect::LateUpdate() {
  Transform* box = content.get();
  if (!box) return;
  const float dt = static_cast<float>(Engine::Current().deltaTime());
  Vec3 pos = box->localPosition;
  for (int axis = 0; axis < 2; ++axis) {
    float& p = At(pos, axis);
    float& v = At(velocity_, axis);
    if (!Scrolls(axis)) {
      v = 0;
      continue;
    }
    if (dragging_) {
      if (inertia && dt > 0) {
        float now = (p - At(lastFramePosition_, axis)) / dt;
        // Moves the estimate part of the way to the latest speed: at dt 0.02 the weight is 0.2, so
        // 6 units moved from rest give 300 now and an estimate of 60. The cap at 1 keeps long
        // frames from overshooting.
        v += (now - v) * std::min(1.f, kVelocitySmoothing * dt);
      } else {
        v = 0;
      }
    } else {
      float over = movementType == MovementType::Elastic ? Overshoot(axis, p) : 0;
      if (over != 0) {
        v = 0;
        // Exponential decay, so the pull does not depend on the frame rate: 50 units over, with
        // elasticity 0.1 and dt 0.1, go back by about 31.6. Without elasticity the whole way is
        // made at once.
        float back = elasticity > 0 ? over * (1 - std::exp(-dt / elasticity)) : over;
        // The decay alone would only approach the edge, and the list would keep reporting changes.
        if (std::fabs(over - back) < kElasticLanding) back = over;
        p -= back;
      } else if (inertia && v != 0) {
        // decelerationRate is the share of speed left after one second: at 0.25, a speed of 600 is
        // 300 after half a second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < kRestSpeed) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    // Needed in addition to the clamp in OnDrag, for glides and for content that other code moved
    // or resized.
    if (movementType == MovementType::Clamped) {
      float over = Overshoot(axis, p);
      if (over != 0) {
        p -= over;
        // During a drag the estimate stays; the next frames measure it from the clamped position,
        // so it fades while the content rests at the edge.
        if (!dragging_) v = 0;
      }
    }
  }
  // Written before the report below, because normalizedPosition reads the content itself.
  if (!(pos == box->localPosition)) box->localPosition = pos;
  lastFramePosition_ = {pos.x, pos.y};

  // The content was not set when the state was last recorded, so this frame only records it and
  // reports nothing.
  if (!hasReported_) {
    RememberReported();
    return;
  }
  // The size counts too, since resizing the content changes the normalized position without moving
  // it.
  if (pos == reportedPosition_ && box->sizeDelta == reportedSize_) return;
  // Recorded before the listeners run, so a position set by a listener counts as a new change in
  // the next frame.
  RememberReported();
  Vec2 n = normalizedPosition();
  onValueChanged.Invoke(Json::array({n.x, n.y}));
}

// ---- pointer ----

// A touch catches a gliding list.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!content) return;
  dragging_ = true;
  dragData_ = eventData;
  // Measured from where the drag begins, not from the press, so the content does not jump by the
  // threshold distance.
  pointerStart_ = eventData.position;
  contentStart_ = {content->localPosition.x, content->localPosition.y};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content) return;
  dragData_ = eventData;
  Vec3 pos = content->localPosition;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    // Computed from the drag's start rather than by adding up deltas, so rounding does not build
    // up. A pointer 30 pixels to the right moves the content 15 local units under a parent scale
    // of 2.
    float p = At(contentStart_, axis) + At(eventData.position - pointerStart_, axis) / ParentScale(axis);
    if (movementType == MovementType::Clamped) p -= Overshoot(axis, p);
    At(pos, axis) = p;
  }
  content->localPosition = pos;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  dragData_ = eventData;
  // velocity_ is kept, and LateUpdate carries on from it as a glide.
  dragging_ = false;
}

}  // namespace eng
