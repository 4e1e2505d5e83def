#pragma once
// Routine: a step routine as a C++20 coroutine.
//
//   eng::Routine Foo::Wait(float s) { co_await eng::Seconds(s); Bar(); }
//   StartCoroutine("Wait", Wait(1.5f));
//
// Waits: NextFrame(), EndOfFrame(), Seconds(s), Until(pred), a web request, a background load,
// another Routine (run inline until it ends) or the handle of a started routine.
// Routines must be member or free functions taking their arguments by value; never a
// capturing lambda (its captures die at the first suspension).
//
// A failure thrown inside a routine ends that routine only; the engine writes an `error`
// trace line. Stopping a routine that is running its current step lets it finish the step
// and ends it at its next wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/small_blocks.h"

namespace eng {

class Component;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  // Frames come from small blocks, beside those of the other routines.
  struct promise_type : SmallBlockAllocated {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return bool(h_); }

  // Awaiting a routine runs it inside the awaiting one until it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void reset() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.h_ || child.h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept;
  void await_resume();
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// The handle of a started routine: tests whether it still runs; awaiting it waits for its end.
struct RoutineHandle {
  uint64_t id = 0;
  bool running() const;
  explicit operator bool() const { return id != 0; }
};

// ---- waits ----

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until, Task };

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct NextFrame : WaitBase {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};
struct EndOfFrame : WaitBase {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};
struct Seconds : WaitBase {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};
// Checked once per frame in the routine step, from the next frame on.
struct Until : WaitBase {
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};
struct WaitForRoutine : WaitBase {
  explicit WaitForRoutine(RoutineHandle h) : target(h) {}
  RoutineHandle target;
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
};
inline WaitForRoutine operator co_await(RoutineHandle h) { return WaitForRoutine(h); }

// Anything with isDone() held by a shared pointer (web requests, background loads).
template <class T>
  requires requires(const T& t) { t.isDone(); }
Until operator co_await(const std::shared_ptr<T>& op) {
  return Until([op] { return op->isDone(); });
}

// ---- templates ----

template <class P>
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<P> parent) noexcept {
  auto& cp = child.h_.promise();
  cp.task = parent.promise().task;
  cp.continuation = parent;
  return child.h_;
}

inline void Routine::ChildAwaiter::await_resume() {
  if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
}

}  // namespace eng
