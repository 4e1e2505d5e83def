#pragma once
// Input: the fingers on the screen, the pointer they drive (a finger, or the primary mouse
// button), the mouse wheel and the keys, headless.
//
// A driver (test, runner) queues events; the input step of later frames delivers them, one
// event per finger per frame, so a tap is a press in one frame and a release in the next, and
// two fingers can move in one frame. Keys queued before a frame are all delivered in its input
// step. Each finger's touch has its phase in the frame: began, moved, stationary, then ended
// (or canceled) in the frame it leaves; it is gone the frame after. App code reads the state
// of the current frame through the Input facade: GetKeyDown(KeyCode::Escape) (the back key) is
// true during the one frame its press was delivered.
//
// The pointer is pressed when the first finger goes down and let go when the last one leaves;
// it is at the first finger still down (so after a pinch it follows the finger that stays).
// Only the pointer reaches the UI and the colliders; further fingers are seen as touches.
//
// In the input step a press goes to the UI first: when any UI element is under the pointer
// (raycast.h) the UI takes the press and sends it on as pointer events (pointer_events.h).
// Otherwise it goes to the topmost 2D collider under the pointer (mouse_handler.h). The
// release, moves and drags go to whatever took the press.
//
// While a dialog is over the app (a native popup or the system's permission dialog, see
// Services::dialog) nothing of this reaches the scene: the fingers on the screen are taken away
// from it as by a cancel, a finger that goes down meanwhile belongs to the dialog until it is
// lifted, the wheel turns nothing and the keys are the dialog's (the back key answers it, as
// Services::BackKeyOnDialog says).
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
  static constexpr int kMaxFingers = 10;

  // ---- driver side, in screen pixels ----
  // PressAt, MoveTo, Release and Tap drive finger 0.
  // A press while the pointer is held first releases it (a frame of its own).
  void PressAt(Vec2 screen);
  // Moves the pointer, held or not.
  void MoveTo(Vec2 screen);
  // Lifts the pointer where it is; nothing when it is not held.
  void Release();
  void Tap(Vec2 screen);
  void KeyDown(KeyCode key);
  // Fingers 0 to kMaxFingers - 1. A down of a finger that is down first lifts it (a frame of
  // its own); a move or an up of a finger that is not down does nothing (finger 0's move still
  // moves the pointer); an up without a point lifts the finger where it is. A cancel is the
  // system taking the finger away: its touch ends Canceled and, when it held the pointer, the
  // pointer lets go without a click.
  void TouchDown(int finger, Vec2 screen);
  void TouchMove(int finger, Vec2 screen);
  void TouchUp(int finger, const Vec2* screen = nullptr);
  void TouchCancel(int finger);
  // Mouse-wheel notches, delivered with the next frame (positive: away from the user).
  void Scroll(float notches);
  // Whether the finger is down once the queued events are delivered.
  bool FingerQueuedDown(int finger) const { return queuedDown_.count(finger) != 0; }
  // Events queued and not yet delivered.
  bool pending() const { return !events_.empty() || !keysQueued_.empty() || scrollQueued_ != 0; }

  // ---- state of the current frame ----
  bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) != 0; }
  // The pointer is held while any finger is down; it is at the first of them.
  bool buttonDown() const { return down_; }
  bool buttonHeld() const { return held_; }
  bool buttonUp() const { return up_; }
  // The pointer let go this frame because its fingers were taken away: no click.
  bool buttonCancelled() const { return up_ && cancelled_; }
  Vec2 position() const { return position_; }
  // The fingers on the screen in the order they went down, with those that ended this frame.
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  // Throws BadInput when there is no such touch.
  Touch GetTouch(int index) const;
  // Whether the touch of that finger began over a UI element; false for a finger not down.
  bool TouchBeganOverUI(int fingerId) const;
  float scrollDelta() const { return scroll_; }

  void Tick(double dt) override;
  // Drops the objects the pointer is on; a held pointer stays held.
  void Reset() override;

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    int finger;
    Vec2 at;
    bool hasAt = true;
  };
  struct Finger {
    Touch touch;
    bool beganOverUI = false;
    bool live() const { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }
  };
  enum class Taken { None, UI, World };

  // Delivers the queued events of this frame: at most one per finger, in queue order; under a
  // dialog, to the dialog.
  void DeliverTouches(bool underDialog);
  Finger* FindFinger(int id);
  void HandlePress();
  void HandleHeld(bool moved);
  void HandleRelease();
  void UpdateHover(GameObject* leaf);
  GameObject* TopUIHit(Vec2 screen) const;
  int DragThreshold() const;

  std::deque<Event> events_;
  std::set<int> queuedDown_;
  std::set<KeyCode> keysQueued_;
  std::set<KeyCode> keysDown_;
  float scrollQueued_ = 0;
  float scroll_ = 0;

  std::vector<Finger> fingers_;
  Vec2 position_;
  Vec2 delta_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  bool moved_ = false;
  bool cancelled_ = false;  // the pointer let go because its fingers were taken away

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
  // The mouse wheel's notches this frame, in y.
  static Vec2 mouseScrollDelta();
};

}  // namespace eng
