/*
 * Passes routines from a locked queue to a runner component, which starts them in its Update. The
 * queue and the runner are static, so they are shared by all callers and emptied by Reset when a
 * new run begins.
 */
#include "platform/services/dispatcher.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace eng {

std::mutex MainThreadDispatcher::mutex_;
std::deque<Routine> MainThreadDispatcher::queue_;

namespace {
Ref<MainThreadDispatcher>& Runner() {
  static Ref<MainThreadDispatcher> runner;
  return runner;
}

const auto kRegistered = Register<MainThreadDispatcher>("MainThreadDispatcher");
const bool kReset = (Engine::OnNewRun([] { MainThreadDispatcher::Reset(); }), true);
}  // namespace

void MainThreadDispatcher::Reset() {
  // The dropped routines are destroyed when this function returns, after the lock is released:
  // destructors of what they hold could call Enqueue or Pending, which take the same mutex.
  std::deque<Routine> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(queue_);
  }
  Runner() = nullptr;
}

void MainThreadDispatcher::Init() {
  if (Runner()) return;
  GameObject* go = NewGameObject("MainThreadDispatcher");
  DontDestroyOnLoad(*go);
  Runner() = go->AddComponent<MainThreadDispatcher>();
}

bool MainThreadDispatcher::Exists() { return static_cast<bool>(Runner()); }

bool MainThreadDispatcher::Enqueue(Routine routine) {
  if (!Runner()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(routine));
  return true;
}

bool MainThreadDispatcher::EnqueueAfter(float seconds, std::function<void()> action) {
  if (!Runner()) return false;
  return Enqueue(Runner()->WaitThenCall(seconds, std::move(action)));
}

Routine MainThreadDispatcher::WaitThenCall(float seconds, std::function<void()> action) {
  // A routine does not run until it is started, so the seconds count from the Update that starts
  // it, not from the EnqueueAfter call.
  co_await Seconds(seconds);
  if (action) action();
}

size_t MainThreadDispatcher::Pending() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Update() {
  // Starting a routine runs its first step, which may call Enqueue, so the lock must be released
  // by then.
  std::deque<Routine> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    due.swap(queue_);
  }
  // What a routine queues while it starts waits for the next frame.
  for (Routine& r : due) StartCoroutine(std::move(r));
}

}  // namespace eng
