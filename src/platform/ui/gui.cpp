/*
 * Runs the GUI pass on each tick: it takes the pointer's state from the input system, then calls
 * the enlisted handlers' OnGUI, whose Button calls answer from the press and release points kept
 * here. Controls gather in drawing_ during the pass and replace drawn_ at its end, so readers of
 * drawn() see a finished pass.
 */
#include "platform/ui/gui.h"

#include "platform/input/input.h"
#include "platform/services/services.h"

namespace eng {

void GuiSystem::Enlist(Component& handler) {
  if (!dynamic_cast<GuiHandler*>(&handler)) return;
  Engine& e = Engine::Current();
  // Made after the input system, so that the pass sees this frame's pointer event.
  e.system<InputSystem>();
  e.system<GuiSystem>().handlers_.Add(handler);
}

Vec2 GuiSystem::ScreenCenter(const Rect& r) {
  // GUI rectangles count y down from the top, screen points up from the bottom: on a screen 600
  // high {20, 40, 80, 20} has its centre at (60, 550).
  float height = static_cast<float>(Engine::Current().services().screenHeight);
  return {r.x + r.width / 2, height - (r.y + r.height / 2)};
}

bool GuiSystem::Inside(const Rect& r, Vec2 screen) {
  float height = static_cast<float>(Engine::Current().services().screenHeight);
  float x = screen.x, y = height - screen.y;
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

void GuiSystem::Tick(double) {
  Engine& e = Engine::Current();
  const InputSystem& input = e.system<InputSystem>();
  if (input.buttonDown()) {
    pressed_ = true;
    pressAt_ = input.position();
  }
  // The press is taken first, so a press and release within one frame still click.
  released_ = input.buttonUp() && pressed_ && !input.buttonCancelled();
  releaseAt_ = input.position();

  drawing_.clear();
  handlers_.PruneFreed();
  for (auto& r : handlers_.Snapshot()) {
    Component* c = r.get();
    // An earlier handler in this pass may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    current_ = c;
    e.Guard(c->typeName() + ".OnGUI", [c] { dynamic_cast<GuiHandler*>(c)->OnGUI(); });
  }
  current_ = nullptr;
  drawn_ = std::move(drawing_);
  drawing_.clear();
  // Cleared after the handlers have run, because Button reads released_ during the pass.
  if (input.buttonUp()) pressed_ = released_ = false;
}

bool GuiSystem::Button(const Rect& rect, const std::string& label) {
  if (!current_) return false;
  drawing_.push_back({label, rect, Ref<Component>(current_)});
  return released_ && Inside(rect, pressAt_) && Inside(rect, releaseAt_);
}

bool GUI::Button(const Rect& position, const std::string& text) {
  GuiSystem* gui = Engine::Current().systemIfAny<GuiSystem>();
  return gui && gui->Button(position, text);
}

}  // namespace eng
