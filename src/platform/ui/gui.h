#pragma once
// The immediate-mode GUI: controls that a component draws anew in every frame's GUI pass, from
// its OnGUI, instead of objects of the scene. Positions are screen pixels from the top left
// corner (x to the right, y down).
//
//   class Replay : public eng::Component, public eng::GuiHandler {
//     void OnEnable() override { eng::GuiSystem::Enlist(*this); }
//     void OnGUI() override { if (eng::GUI::Button({20, 40, 80, 20}, " Play")) Reload(); }
//   };
//
// What it promises:
//  - The pass runs in the input step, after the frame's pointer event, over the enlisted
//    components that are enabled on active objects, in the order they enlisted; a failing
//    OnGUI ends only itself.
//  - GUI::Button is true in the pass of the frame in which the pointer is lifted inside the
//    button after it went down inside it (edges count as inside), not when it is taken away (a
//    cancel, a dialog over the app); the press and the release also reach the scene's UI and
//    colliders as usual.
//  - The controls drawn in the last pass stay listed for drivers: the runner's `show` lists
//    them and its `gui LABEL` taps one.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/core/ref_list.h"

namespace eng {

class GuiHandler {
 public:
  virtual ~GuiHandler() = default;
  virtual void OnGUI() = 0;
};

struct GuiControl {
  std::string label;
  Rect rect;  // from the top left corner
  Ref<Component> owner;
};

class GuiSystem final : public FrameSystem {
 public:
  static constexpr Slot kSlot = Slot::Input;

  // Adds a component that is a GuiHandler to the pass (once; anything else is passed over).
  static void Enlist(Component& handler);
  // The screen point (from the lower left corner) at the centre of a control's rectangle.
  static Vec2 ScreenCenter(const Rect& guiRect);

  void Tick(double dt) override;
  const std::vector<GuiControl>& drawn() const { return drawn_; }
  // During the pass: records the button and answers whether it was clicked.
  bool Button(const Rect& rect, const std::string& label);

 private:
  static bool Inside(const Rect& guiRect, Vec2 screen);

  RefList<Component> handlers_;
  std::vector<GuiControl> drawn_;
  std::vector<GuiControl> drawing_;
  Component* current_ = nullptr;  // the handler whose OnGUI runs, during the pass only
  bool pressed_ = false;
  Vec2 pressAt_;
  bool released_ = false;
  Vec2 releaseAt_;
};

struct GUI {
  // A button with a text label; false outside the GUI pass.
  static bool Button(const Rect& position, const std::string& text);
};

}  // namespace eng
