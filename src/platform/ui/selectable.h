#pragma once
// Selectable: the base of the UI controls that take a press. A control is interactable when
// its own flag is set and no enabled CanvasGroup above it forbids interaction; a control that
// is not still takes the press (nothing under it gets it) but does nothing with it.
//
// Button: onClick on a release over the same button after a press on it (see pointer_events.h).
// Toggle: a click flips isOn; onValueChanged gets the new state (a bool) whenever isOn
//   changes through a click or SetIsOn, never through SetIsOnWithoutNotify.
// ToggleGroup: of the enabled toggles whose `group` it is, at most one is on: a toggle that is
//   switched on (click or SetIsOn) switches the others off, each with its own notification; a
//   click on the toggle that is on leaves it on unless allowSwitchOff.
// Slider: value is kept in [minValue, maxValue]; onValueChanged gets the new value (a float)
//   whenever it changes through the pointer or SetValue. A press or drag on an interactable
//   slider sets the value from the pointer's x across the slider's own rectangle, min at the
//   left edge, max at the right. A component beside the slider that handles enter, exit, press,
//   release or drag hears them with it (a seek bar's controller), after the slider has taken the
//   value. Also used as a plain progress bar.
// InputField: a text the user can type; headless only its text, which content and code set.
#include "platform/assets/registry.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace eng {

class Selectable : public Component, public IPointerDownHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  // Selects this control in the event system when interactable.
  void OnPointerDown(PointerEventData& eventData) override;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent onClick;
  void OnPointerClick(PointerEventData& eventData) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent onValueChanged;
  Ref<ToggleGroup> group;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isOn_ = true;
};

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Switches off every other registered toggle that is on.
  void NotifyToggleOn(Toggle& toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  UIEvent onValueChanged;

  float value() const { return Clamp(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
  float normalizedValue() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  // Content sets the raw value; it is clamped when read, whatever order the fields come in.
  void setRawValue(float v) { value_ = v; }

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

class InputField final : public Selectable {
 public:
  std::string text;
};

}  // namespace eng
