#pragma once
// The tween engine: changes of a value, a position, a rotation, a scale or an opacity over
// time, advanced in the frame's animation step (step 5).
//
//   boxID = Tween::value(gameObject(), 0, 1, 0.3f)
//               .setLoopPingPong()
//               .setDelay(delay)
//               .setOnUpdate([img](float a) { img->color = {1, 1, 1, a}; })
//               .id;
//   Tween::moveLocal(*mover, guide->localPosition, 0.3f).setEase(Ease::OutSine).setOnComplete(next);
//
// What it promises:
//  - Every tween has an id, from 1 up (0 is never one). Cancelling, by id, by object or all,
//    ends tweens without running their completion.
//  - A tween of duration d (and delay w) started at time t, from any step of a frame or between
//    frames, stands at its start in the frame of time t and reaches its end in the frame of time
//    t + w + d: its time grows by deltaTime in every animation step after the frame it started
//    in. Its last step applies the exact end value, then runs its completion.
//  - Start values are read when the tween begins, once its delay has passed; until then it
//    changes nothing.
//  - A 0 s tween applies its end value inside the call that starts it (a value tween reports it
//    at the next step, once it has its update callback); its completion runs in the next
//    animation step, like every completion, so it can still be cancelled. Loops do not apply to
//    it, and a delay set on it only holds back its completion.
//  - Ping-pong loops run without end. Restart loops run the given number of passes (0 or less:
//    without end), and the completion runs after the last pass.
//  - A tween belongs to an object: it ends, silently, when that object is destroyed. It goes on
//    while the object is inactive.
//  - Callbacks may start and cancel tweens; a callback that fails ends only itself (an `error`
//    trace line for "Tween.onUpdate" or "Tween.onComplete").
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace eng {

struct TweenState;

// The handle that a start returns; its setters shape the tween before its first step and do
// nothing once the tween has ended.
class TweenDesc {
 public:
  TweenDesc() = default;
  explicit TweenDesc(int tweenId) : id(tweenId) {}

  int id = 0;

  TweenDesc& setEase(Ease ease);
  TweenDesc& setDelay(float seconds);
  TweenDesc& setLoopPingPong();
  TweenDesc& setLoopCount(int passes);
  // Value tweens only: called with the current value on every step.
  TweenDesc& setOnUpdate(std::function<void(float)> fn);
  TweenDesc& setOnComplete(std::function<void()> fn);
};

// Starts and controls tweens of the current engine.
class Tween {
 public:
  static TweenDesc value(GameObject& owner, float from, float to, float time);
  static TweenDesc move(GameObject& obj, Vec3 to, float time);  // world position
  static TweenDesc moveLocal(GameObject& obj, Vec3 to, float time);
  static TweenDesc moveLocalX(GameObject& obj, float to, float time);
  static TweenDesc moveLocalY(GameObject& obj, float to, float time);  // a UI rectangle's anchored y
  static TweenDesc scale(GameObject& obj, Vec3 to, float time);        // local scale
  // World rotation to these Euler angles, each angle the short way round.
  static TweenDesc rotate(GameObject& obj, Vec3 euler, float time);
  // Local rotation about z to this angle, the short way round (a UI rectangle's rotation).
  static TweenDesc rotateZ(GameObject& obj, float degrees, float time);
  // Local rotation by this many degrees about the object's own axis; a restart loop starts
  // every pass from the rotation of the first.
  static TweenDesc rotateAround(GameObject& obj, Vec3 axis, float degrees, float time);
  // Opacity of a UI element: the alpha holders on the rectangle's own object.
  static TweenDesc alpha(RectTransform& rect, float to, float time);
  // Opacity of an object as a whole: the alpha holders on it and on everything below it.
  static TweenDesc alpha(GameObject& obj, float to, float time);

  static void cancel(int id);
  static void cancel(GameObject& obj);
  static void cancelAll();
  // A tween that waits out its delay, or is paused, counts as running.
  static bool isTweening(int id);
  static bool isTweening(GameObject& obj);
  static void pause(int id);
  static void pause(GameObject& obj);
  static void resume(int id);
  static void resume(GameObject& obj);
};

// The engine's frame system behind Tween; made on first use.
class TweenSystem final : public FrameSystem {
 public:
  static constexpr Slot kSlot = Slot::Tweens;

  TweenSystem();
  ~TweenSystem() override;

  void Tick(double dt) override;
  void Reset() override;

  int Add(std::unique_ptr<TweenState> tween);
  // The live tween with this id, or null.
  TweenState* Find(int id);
  void Cancel(int id);
  void Cancel(const GameObject& obj);
  void CancelAll();
  bool IsTweening(int id) const;
  bool IsTweening(const GameObject& obj) const;
  void SetPaused(int id, bool paused);
  void SetPaused(const GameObject& obj, bool paused);

 private:
  void Sweep();

  std::vector<std::unique_ptr<TweenState>> tweens_;
  int nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace eng
