#pragma once
// Input: the one pointer (a finger, or the primary mouse button) and the keys, headless.
//
// A driver (test, runner) queues events; the input step of later frames delivers them, one
// pointer event per frame, so a tap is a press in one frame and a release in the next. Keys
// queued before a frame are all delivered in its input step. App code reads the state of the
// current frame through the Input facade: GetKeyDown(KeyCode::Escape) (the back key) is true
// during the one frame its press was delivered.
//
// In the input step a press goes to the UI first: when any UI element is under the pointer
// (raycast.h) the UI takes the press and sends it on as pointer events (pointer_events.h).
// Otherwise it goes to the topmost 2D collider under the pointer (mouse_handler.h). The
// release, moves and drags go to whatever took the press.
#include <deque>
#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/physics2d/collider2d.h"
#include "platform/ui/pointer_events.h"

namespace eng {

enum class KeyCode { None, Escape, Return, Space, Backspace };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class InputSystem final : public FrameSystem {
 public:
  static constexpr Slot kSlot = Slot::Input;

  // ---- driver side, in screen pixels ----
  // A press while the pointer is held first releases it (a frame of its own).
  void PressAt(Vec2 screen);
  // Moves the pointer, held or not.
  void MoveTo(Vec2 screen);
  // Lifts the pointer where it is; nothing when it is not held.
  void Release();
  void Tap(Vec2 screen);
  void KeyDown(KeyCode key);
  // Events queued and not yet delivered.
  bool pending() const { return !events_.empty() || !keysQueued_.empty(); }

  // ---- state of the current frame ----
  bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) != 0; }
  bool buttonDown() const { return down_; }
  bool buttonHeld() const { return held_; }
  bool buttonUp() const { return up_; }
  Vec2 position() const { return position_; }
  int touchCount() const { return held_ || up_ ? 1 : 0; }
  // Throws BadInput when there is no such touch.
  Touch GetTouch(int index) const;

  void Tick(double dt) override;
  // Drops the objects the pointer is on; a held pointer stays held.
  void Reset() override;

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    Vec2 at;
  };
  enum class Taken { None, UI, World };

  void HandlePress();
  void HandleHeld(bool moved);
  void HandleRelease();
  void UpdateHover(GameObject* leaf);
  GameObject* TopUIHit(Vec2 screen) const;
  int DragThreshold() const;

  std::deque<Event> events_;
  bool queuedHeld_ = false;
  std::set<KeyCode> keysQueued_;
  std::set<KeyCode> keysDown_;

  Vec2 position_;
  Vec2 delta_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  bool moved_ = false;

  Taken taken_ = Taken::None;
  PointerEventData data_;
  std::vector<Ref<GameObject>> hovered_;  // the object under the pointer, then its parents
  Ref<GameObject> mouseTarget_;
  Ref<Collider2D> mouseCollider_;
};

// ---- facade for app code, acting on the current engine ----
struct Input {
  static bool GetKeyDown(KeyCode key);
  // Button 0 is the pointer; other buttons are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, z 0.
  static Vec3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
};

}  // namespace eng
