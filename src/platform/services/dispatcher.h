#pragma once
// The main-thread dispatcher: a queue of step routines and one runner object that runs them.
// The runner is kept across scene changes, so a routine handed to it outlives the component
// and the scene that asked for it: nothing stops it but its own end (or the end of the run).
//  - Init: makes the runner when there is none (an object with no picture, kept across
//    scenes); otherwise nothing.
//  - Enqueue: queues a routine under a lock; the runner starts it on itself in its next
//    Update, so the routine's first step runs in the frame step 3 after the call. Without a
//    runner the routine is dropped.
// Routines must not touch what may be gone when they resume: keep Refs and test them.
#include <deque>
#include <functional>
#include <mutex>

#include "platform/core/component.h"
#include "platform/routine/routine.h"

namespace eng {

class MainThreadDispatcher : public Component {
 public:
  static void Init();
  static bool Exists();
  // False when there is no runner and the routine was dropped.
  static bool Enqueue(Routine routine);
  // A routine on the runner that waits the seconds (from its start) and then runs the action;
  // false when there is no runner.
  static bool EnqueueAfter(float seconds, std::function<void()> action);
  // Routines queued and not started yet.
  static size_t Pending();

  void Update() override;

  // Forgets the runner and drops what is queued (a new run).
  static void Reset();

 private:
  Routine WaitThenCall(float seconds, std::function<void()> action);

  static std::mutex mutex_;
  static std::deque<Routine> queue_;
};

}  // namespace eng
