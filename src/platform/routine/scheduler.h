#pragma once
// The engine's bookkeeping of started routines and delayed invocations.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace eng {

class Component;
class RoutineScheduler;

// What every frame's walk reads of a routine: kept apart from the rest of it, beside those of
// the others in start order, so the walk reads one small array and touches a routine only when
// it is due.
struct RoutineClock {
  double waitUntil = 0;
  int64_t waitFrame = 0;
  WaitKind wait = WaitKind::None;
  bool open = true;  // neither finished nor stopped
};

struct RoutineTask : SmallBlockAllocated {
  RoutineScheduler* scheduler = nullptr;
  size_t slot = 0;  // of its clock
  uint64_t id = 0;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string name;
  bool named = false;
  Routine::Handle root;
  std::coroutine_handle<> current;

  std::function<bool()> pred;
  uint64_t waitTask = 0;

  bool running = false;
  bool stopped = false;
  bool finished = false;
  bool queuedEndOfFrame = false;  // in the end-of-frame queue: not freed until it has passed

  RoutineClock& clock() const;
  void SetWait(WaitKind kind, std::coroutine_handle<> h);
};

struct Invocation : SmallBlockAllocated {
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string method;
  double due = 0;
  int64_t setFrame = 0;
  bool cancelled = false;
};

// What belongs to one owner (null for routines started without one), in start order. It
// lives while it lists something, so while a task or an invocation holds the owner's token.
struct OwnedRoutines : SmallBlockAllocated {
  std::vector<RoutineTask*> tasks;
  std::vector<Invocation*> invokes;
};

// Routines run in the order they were started; each frame walks them once. What belongs to a
// component is also listed by component, so stopping or cancelling what one component owns
// (as destroying or deactivating it does) costs what it owns, not what the whole run holds.
// Ended entries are freed once a frame, by Sweep.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, const std::string& name, bool named, Routine routine);
  void StopNamed(const Component* owner, const std::string& name);
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  bool IsRunning(uint64_t id) const;
  size_t count() const;

  void Invoke(Component* owner, const std::string& method, double seconds);
  void CancelInvoke(const Component* owner, const std::string* method);
  bool IsInvoking(const Component* owner, const std::string& method) const;

  void RunDue();         // frame step 4
  void RunInvokes();     // frame step 4, after the routines
  void RunEndOfFrame();  // frame step 7
  void Sweep();          // frame step 8: frees ended entries
  void Clear();

  // Called from the waits.
  void EnqueueEndOfFrame(RoutineTask* t) {
    t->queuedEndOfFrame = true;
    eof_.push_back(t);
  }

 private:
  friend struct RoutineTask;
  const OwnedRoutines* owned(const Component* owner) const;
  OwnedRoutines& ownedBy(LifeToken* token);
  static void dropRecords(const std::vector<std::unique_ptr<RoutineTask>>& tasks,
                          const std::vector<std::unique_ptr<Invocation>>& invokes);
  template <class T>
  void forget(LifeToken* token, std::vector<T*> OwnedRoutines::*list, const T* item);
  void resume(RoutineTask& t);
  bool ownerGone(const RoutineTask& t) const;
  void finish(RoutineTask& t);
  void stop(RoutineTask& t);
  void cancel(Invocation& i);
  RoutineTask* find(uint64_t id) const;

  std::vector<std::unique_ptr<RoutineTask>> tasks_;  // in start order, so by id
  std::vector<RoutineClock> clocks_;                 // tasks_[i]'s is clocks_[i]
  std::vector<RoutineTask*> eof_;
  std::vector<std::unique_ptr<Invocation>> invokes_;
  OwnedRoutines unowned_;
  size_t ended_ = 0;  // finished tasks and cancelled invocations not freed yet
  uint64_t nextId_ = 1;
};

inline RoutineClock& RoutineTask::clock() const { return scheduler->clocks_[slot]; }

}  // namespace eng
