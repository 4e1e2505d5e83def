/*
 * Ties a suspended coroutine to the scheduler: each wait records on the coroutine's task what it
 * waits for and which handle to resume, and the scheduler resumes that handle later. A routine
 * that ends passes control straight to the one awaiting it, if there is one.
 */
#include "platform/routine/routine.h"

#include "platform/core/engine.h"
#include "platform/routine/scheduler.h"

namespace eng {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

bool RoutineHandle::running() const {
  Engine* e = Engine::CurrentOrNull();
  return id != 0 && e && e->routines().IsRunning(id);
}

namespace {
RoutineTask& TaskOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().task; }
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  TaskOf(h).SetWait(WaitKind::NextFrame, h);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& t = TaskOf(h);
  t.SetWait(WaitKind::EndOfFrame, h);
  Engine::Current().routines().EnqueueEndOfFrame(&t);
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& t = TaskOf(h);
  t.SetWait(WaitKind::Seconds, h);
  // In engine time: 1.5 seconds begun at time 2.0 are over at 3.5.
  t.clock().waitUntil = Engine::Current().time() + seconds;
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& t = TaskOf(h);
  t.SetWait(WaitKind::Until, h);
  // SetWait clears the condition, so it must be stored after that call.
  t.pred = std::move(pred);
}

void WaitForRoutine::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& t = TaskOf(h);
  t.SetWait(WaitKind::Task, h);
  t.waitTask = target.id;
}

}  // namespace eng
