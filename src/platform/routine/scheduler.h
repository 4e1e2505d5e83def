#pragma once
// The engine's bookkeeping of started routines and delayed invocations.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace eng {

class Component;

struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string name;
  bool named = false;
  Routine::Handle root;
  std::coroutine_handle<> current;

  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;
  double waitUntil = 0;
  std::function<bool()> pred;
  uint64_t waitTask = 0;

  bool running = false;
  bool stopped = false;
  bool finished = false;

  void SetWait(WaitKind kind, std::coroutine_handle<> h);
};

struct Invocation {
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string method;
  double due = 0;
  int64_t setFrame = 0;
  bool cancelled = false;
};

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
  void Sweep();          // drops finished entries
  void Clear();

  // Called from the waits.
  void EnqueueEndOfFrame(RoutineTask* t) { eof_.push_back(t->id); }

 private:
  void resume(RoutineTask& t);
  bool ownerGone(const RoutineTask& t) const;
  void finish(RoutineTask& t);
  void stop(RoutineTask& t);
  RoutineTask* find(uint64_t id) const;

  std::map<uint64_t, std::unique_ptr<RoutineTask>> tasks_;  // by id: start order
  std::vector<uint64_t> eof_;
  std::vector<std::unique_ptr<Invocation>> invokes_;
  uint64_t nextId_ = 1;
};

}  // namespace eng
