/*
 * Registers the controls that take a press with their loadable fields, and carries out what a
 * press, click or drag does to them. A press goes through Selectable, which selects the control in
 * the event system; a click then reaches Button or Toggle, while Slider turns the pointer position
 * into a value. These pointer paths act only on an interactable control, whereas SetIsOn and
 * SetValue called from code skip that check. Toggle and ToggleGroup call each other: a toggle
 * going on tells its group, which switches the other members off through the same SetIsOn.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raycast.h"

namespace eng {
namespace {
const auto kSelectable = Register<Selectable>("Selectable")
                             .Field("interactable", &Selectable::interactable)
                             .Field("targetGraphic", &Selectable::targetGraphic);
const auto kButton = Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
const auto kToggle = Register<Toggle>("Toggle")
                         .Base<Selectable>()
                         .FieldFn("isOn",
                                  [](Toggle& t, const Json& v, LoadContext& ctx) {
                                    bool on = false;
                                    FieldTraits<bool>::Read(on, v, ctx);
                                    // Loading must not look like a user's change: this raises no
                                    // event and leaves the other toggles of the group alone.
                                    t.SetIsOnWithoutNotify(on);
                                  })
                         .Field("onValueChanged", &Toggle::onValueChanged)
                         .Field("group", &Toggle::group);
const auto kToggleGroup =
    Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
const auto kInputField =
    Register<InputField>("InputField").Base<Selectable>().Field("text", &InputField::text);
const auto kSlider = Register<Slider>("Slider")
                         .Base<Selectable>()
                         .FieldFn("value",
                                  [](Slider& s, const Json& v, LoadContext& ctx) {
                                    float f = 0;
                                    FieldTraits<float>::Read(f, v, ctx);
                                    // Stored unclamped because the limits may be read later: a
                                    // value of 5 meant for a maxValue of 10 would be cut to 1 by
                                    // the default maximum.
                                    s.setRawValue(f);
                                  })
                         .Field("minValue", &Slider::minValue)
                         .Field("maxValue", &Slider::maxValue)
                         .Field("onValueChanged", &Slider::onValueChanged);
}  // namespace

// ---- Selectable ----

bool Selectable::IsInteractable() const { return interactable && CanvasGroupsAllowInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  if (auto es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle ----

void Toggle::SetIsOn(bool value) {
  // Besides dropping empty notifications, this ends the exchange with the group, since a toggle
  // that is already off is not switched off again.
  if (isOn_ == value) return;
  isOn_ = value;
  // The state is stored and the others are switched off before this toggle reports, so with A on
  // and B clicked, A reports false first and B then reports true.
  if (value)
    if (ToggleGroup* g = group.get()) g->NotifyToggleOn(*this);
  onValueChanged.Invoke(Json(value));
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.get()) g->Register(*this);
}

// A disabled toggle is no longer a member, so NotifyToggleOn does not switch it off.
void Toggle::OnDisable() {
  if (ToggleGroup* g = group.get()) g->Unregister(*this);
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle& toggle) {
  // Leaving first keeps a toggle from being listed twice, and clears out dead references on the
  // way.
  Unregister(toggle);
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Over a copy: a listener of a switched-off toggle may change the group.
  auto others = toggles_;
  for (auto& t : others)
    if (Toggle* other = t.get(); other && other != &toggle && other->isOn()) other->SetIsOn(false);
}

// ---- Slider ----

float Slider::Clamp(float v) const { return std::min(std::max(v, minValue), maxValue); }

void Slider::SetValue(float v) {
  float next = Clamp(v);
  // Compared with the clamped value: with a raw 5 and a maximum of 1, SetValue(3) gives 1 against
  // 1 and raises nothing.
  if (next == value()) return;
  value_ = next;
  onValueChanged.Invoke(Json(next));
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(Vec2 screen) {
  ScreenRect r = ScreenRectOf(transform());
  if (r.width() <= 0) return;
  // On a slider from x = 100 to 300, a pointer at 150 gives t = 0.25, which is 2.5 in a range of 0
  // to 10. A pointer dragged past an edge holds the value at that end.
  float t = std::clamp((screen.x - r.xMin) / r.width(), 0.f, 1.f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsInteractable()) SetFromPointer(eventData.position);
}

// A slider follows the finger at once, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace eng
