/*
 * Runs started coroutines and delayed method calls from the frame loop. Start runs a routine's
 * first step at once; each wait then records its kind and handle, and RunDue or RunEndOfFrame
 * resumes the handle when the wait is over. An ended entry is marked and counted in ended_ but
 * stays in the lists until Sweep or Clear takes it out, so a walk can hold pointers to entries
 * meanwhile. tasks_ and clocks_ share their indexes and must change together.
 */
#include "platform/routine/scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // float delays (0.1f) must not slip a frame

std::string StepName(const RoutineTask& t) {
  std::string owner = t.ownerToken && t.ownerToken->object ? t.owner->typeName() : "routine";
  return owner + "." + (t.named ? t.name : std::string("routine"));
}

// The token and, while it lives, its object list the same record.
void SetRecord(LifeToken& token, OwnedRoutines* o) {
  token.routines = o;
  if (token.object) token.object->setOwnedRoutines(o);
}
void DropRecord(LifeToken& token) {
  // Entries of one owner share the token, so once it is cleared here the next of them finds
  // nothing to delete.
  delete token.routines;
  SetRecord(token, nullptr);
}

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void RoutineTask::SetWait(WaitKind kind, std::coroutine_handle<> h) {
  RoutineClock& c = clock();
  c.wait = kind;
  // RunDue passes over the wait until the frame count exceeds this number: recorded with 10, it is
  // first looked at in frame 11.
  c.waitFrame = Engine::Current().creationFrame();
  // May belong to an awaited child instead of the root, so that the next step goes on in the
  // innermost routine.
  current = h;
  pred = nullptr;
  waitTask = 0;
}

RoutineScheduler::~RoutineScheduler() {
  Clear();
  // What the ended routines' destructors started meanwhile.
  dropRecords(tasks_, invokes_);
}

void RoutineScheduler::dropRecords(const std::vector<std::unique_ptr<RoutineTask>>& tasks,
                                   const std::vector<std::unique_ptr<Invocation>>& invokes) {
  auto drop = [](const std::shared_ptr<LifeToken>& token) {
    if (token && token->routines) DropRecord(*token);
  };
  for (auto& t : tasks) drop(t->ownerToken);
  for (auto& i : invokes) drop(i->ownerToken);
}

void RoutineScheduler::Clear() {
  // Ending a routine runs the destructors of its locals, which may reach back in here: the
  // old entries are taken out and marked ended before any of that runs.
  auto tasks = std::move(tasks_);
  tasks_.clear();
  clocks_.clear();
  eof_.clear();
  dropRecords(tasks, invokes_);
  invokes_.clear();
  unowned_.tasks.clear();
  unowned_.invokes.clear();
  ended_ = 0;
  for (auto& t : tasks) t->finished = true;
  for (auto& t : tasks)
    if (auto root = std::exchange(t->root, {})) root.destroy();
}

const OwnedRoutines* RoutineScheduler::owned(const Component* owner) const {
  return owner ? owner->ownedRoutines() : &unowned_;
}

OwnedRoutines& RoutineScheduler::ownedBy(LifeToken* token) {
  if (!token) return unowned_;
  if (!token->routines) SetRecord(*token, new OwnedRoutines());
  return *token->routines;
}

template <class T>
void RoutineScheduler::forget(LifeToken* token, std::vector<T*> OwnedRoutines::*list, const T* item) {
  OwnedRoutines* o = token ? token->routines : &unowned_;
  if (!o) return;
  EraseOne(o->*list, item);
  if (token && o->tasks.empty() && o->invokes.empty()) DropRecord(*token);
}

RoutineHandle RoutineScheduler::Start(Component* owner, const std::string& name, bool named, Routine routine) {
  if (!routine) return {};
  auto task = std::make_unique<RoutineTask>();
  RoutineTask& t = *task;
  t.scheduler = this;
  t.slot = tasks_.size();
  t.id = nextId_++;
  t.owner = owner;
  t.ownerToken = owner ? owner->lifeToken() : nullptr;
  t.name = name;
  t.named = named;
  t.root = routine.release();
  t.root.promise().task = &t;
  t.current = t.root;
  // Task, clock and owner's entry must all be in place before the first step, which may already
  // set a wait or stop its own routine.
  tasks_.push_back(std::move(task));
  clocks_.emplace_back();
  ownedBy(t.ownerToken.get()).tasks.push_back(&t);
  uint64_t id = t.id;
  resume(t);
  return RoutineHandle{id};
}

bool RoutineScheduler::ownerGone(const RoutineTask& t) const {
  if (!t.owner) return false;
  // The token answers first: once its object is gone, owner must not be dereferenced.
  if (!t.ownerToken || !t.ownerToken->object) return true;
  return t.owner->life().destroying;
}

// Runs one step, up to the next wait or the end. While running is set, stop only marks the task,
// because a coroutine must not be destroyed while it executes; the finish then happens here, after
// the step has returned.
void RoutineScheduler::resume(RoutineTask& t) {
  t.running = true;
  t.clock().wait = WaitKind::None;
  auto h = t.current;
  h.resume();
  t.running = false;
  // The root is tested because the resumed handle may be a child's. A child's failure is rethrown
  // in its parent by await_resume, so one that nobody catches ends up in the root's promise.
  if (t.root.done()) {
    if (auto err = t.root.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Engine::Current().ReportError(StepName(t), e.what());
      } catch (...) {
        Engine::Current().ReportError(StepName(t), "unknown failure");
      }
    }
    finish(t);
  } else if (t.stopped) {
    finish(t);
  }
}

// Destroying the root also destroys a child it awaits, since the awaiter in its frame owns that
// child. The flags are set first because destructors may call back in here, and a second finish
// must return at once.
void RoutineScheduler::finish(RoutineTask& t) {
  if (t.finished) return;
  t.finished = true;
  t.clock().open = false;
  ++ended_;
  if (t.root) t.root.destroy();
  t.root = {};
  t.current = {};
  t.pred = nullptr;
}

void RoutineScheduler::stop(RoutineTask& t) {
  if (t.finished) return;
  t.stopped = true;
  t.clock().open = false;
  if (!t.running) finish(t);
}

void RoutineScheduler::cancel(Invocation& i) {
  if (i.cancelled) return;
  i.cancelled = true;
  ++ended_;
}

// The binary search needs ascending ids: nextId_ only grows, Start appends and Sweep keeps the
// order.
RoutineTask* RoutineScheduler::find(uint64_t id) const {
  auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                             [](const std::unique_ptr<RoutineTask>& t, uint64_t v) { return t->id < v; });
  return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

// Stopping ends a routine at once, which runs the destructors of its locals; whatever they
// start lands at the end of the lists walked here, so the walks go by index.
void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
  const OwnedRoutines* o = owned(owner);
  if (!o) return;
  for (size_t i = 0; i < o->tasks.size(); ++i) {
    RoutineTask* t = o->tasks[i];
    if (t->named && t->name == name) stop(*t);
  }
}

void RoutineScheduler::Stop(uint64_t id) {
  if (auto* t = find(id)) stop(*t);
}

void RoutineScheduler::StopAll(const Component* owner) {
  const OwnedRoutines* o = owned(owner);
  if (!o) return;
  for (size_t i = 0; i < o->tasks.size(); ++i) stop(*o->tasks[i]);
}

// An id that is 0 or already swept counts as not running, so a wait on it ends at its next check.
// A stopped routine counts as ended even while its last step still runs.
bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto* t = find(id);
  return t && !t->finished && !t->stopped;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& t : tasks_)
    if (!t->finished) ++n;
  return n;
}

void RoutineScheduler::RunDue() {
  Engine& e = Engine::Current();
  const int64_t frame = e.frameCount();
  const double now = e.time() + kTimeEpsilon;
  // Routines started meanwhile have run their first step already; they wait for the next frame.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    const RoutineClock c = clocks_[i];  // a copy: a step may start routines, which grows the array
    if (!c.open || c.waitFrame >= frame) continue;
    // Most routines wait on time, which their clock tells. A gone owner has stopped its
    // routines already (destroying a component or an object stops them at once); the check
    // below is for whatever is about to run or test its condition.
    if (c.wait == WaitKind::Seconds && now < c.waitUntil) continue;
    RoutineTask* t = tasks_[i].get();
    if (ownerGone(*t)) {
      stop(*t);
      continue;
    }
    bool due = false;
    switch (c.wait) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Seconds:
        due = true;  // tested above
        break;
      case WaitKind::Until: {
        bool ok = false;
        if (!e.GuardNamed([t] { return StepName(*t); }, [&] { ok = t->pred && t->pred(); })) {
          stop(*t);
          continue;
        }
        due = ok;
        break;
      }
      case WaitKind::Task:
        // Start order decides the frame. If routine 5 has been waiting for 3 and 3 ends in this
        // walk, 5 goes on in the same frame; if 3 waits for 5, it goes on in the next.
        due = !IsRunning(t->waitTask);
        break;
      default:
        break;
    }
    if (due) resume(*t);
  }
}

void RoutineScheduler::RunEndOfFrame() {
  std::vector<RoutineTask*> queue;
  // The queue is taken out first, so a routine that waits for the end of the frame again joins the
  // next pass and not this one.
  queue.swap(eof_);
  for (RoutineTask* t : queue) {
    // Cleared before the resume, as the step may queue the task again. Until here the flag has
    // kept Sweep from freeing a task that was stopped while queued.
    t->queuedEndOfFrame = false;
    if (t->finished || t->stopped || t->clock().wait != WaitKind::EndOfFrame) continue;
    if (ownerGone(*t)) {
      stop(*t);
      continue;
    }
    resume(*t);
  }
}

// Closes gaps in place and keeps the order: of A, B and C with B ended, B is freed, C moves from
// slot 2 to slot 1 and both arrays shrink to 2.
void RoutineScheduler::Sweep() {
  if (ended_ == 0) return;
  ended_ = 0;
  size_t kept = 0;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    // Many ended at once (a scene unloaded): their tasks and records are asked for ahead.
    const size_t a = kPrefetchAhead, n = tasks_.size();
    // Each address is read from the object before it, so the task is fetched three strides ahead,
    // its token two and the record one. These are hints and change no result.
    if (i + 3 * a < n) __builtin_prefetch(tasks_[i + 3 * a].get());
    if (i + 2 * a < n && !clocks_[i + 2 * a].open) __builtin_prefetch(tasks_[i + 2 * a]->ownerToken.get());
    if (i + a < n && !clocks_[i + a].open)
      if (const LifeToken* token = tasks_[i + a]->ownerToken.get()) __builtin_prefetch(token->routines);
    RoutineTask* t = tasks_[i].get();
    if (t->finished && !t->running && !t->queuedEndOfFrame) {
      forget(t->ownerToken.get(), &OwnedRoutines::tasks, t);
      tasks_[i].reset();
      continue;
    }
    if (t->finished) ++ended_;  // still running its last step, or still queued: next time
    if (kept != i) {
      // Clock and slot move with the task, or clock() would give another routine's wait.
      tasks_[kept] = std::move(tasks_[i]);
      clocks_[kept] = clocks_[i];
      t->slot = kept;
    }
    ++kept;
  }
  tasks_.resize(kept);
  clocks_.resize(kept);
  kept = 0;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    Invocation* inv = invokes_[i].get();
    if (inv->cancelled) {
      forget(inv->ownerToken.get(), &OwnedRoutines::invokes, inv);
      invokes_[i].reset();
      continue;
    }
    if (kept != i) invokes_[kept] = std::move(invokes_[i]);
    ++kept;
  }
  invokes_.resize(kept);
}

void RoutineScheduler::Invoke(Component* owner, const std::string& method, double seconds) {
  auto inv = std::make_unique<Invocation>();
  inv->owner = owner;
  inv->ownerToken = owner->lifeToken();
  inv->method = method;
  inv->due = Engine::Current().time() + seconds;
  inv->setFrame = Engine::Current().creationFrame();
  ownedBy(inv->ownerToken.get()).invokes.push_back(inv.get());
  invokes_.push_back(std::move(inv));
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string* method) {
  const OwnedRoutines* o = owned(owner);
  if (!o) return;
  for (Invocation* i : o->invokes)
    if (!method || i->method == *method) cancel(*i);
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& method) const {
  const OwnedRoutines* o = owned(owner);
  if (!o) return false;
  for (const Invocation* i : o->invokes)
    if (!i->cancelled && i->method == method) return true;
  return false;
}

void RoutineScheduler::RunInvokes() {
  if (invokes_.empty()) return;
  Engine& e = Engine::Current();
  // Due entries are gathered first because a called method may add invocations and so reallocate
  // invokes_; the entries themselves do not move. They run in the order they were set, not by due
  // time: if one due at 1.2 was set before one due at 1.1 and both come up in this frame, the
  // former runs first.
  std::vector<Invocation*> due;
  for (auto& i : invokes_) {
    if (i->cancelled) continue;
    if (!i->ownerToken->object || i->owner->life().destroying) {
      cancel(*i);
      continue;
    }
    if (i->setFrame < e.frameCount() && e.time() + kTimeEpsilon >= i->due) due.push_back(i.get());
  }
  for (Invocation* i : due) {
    // An earlier call in this loop may have cancelled this entry or destroyed its owner.
    if (i->cancelled) continue;
    cancel(*i);  // runs once
    if (!i->ownerToken->object || i->owner->life().destroying) continue;
    Component* owner = i->owner;
    std::string method = i->method;
    e.GuardNamed([&] { return owner->typeName() + "." + method; }, [&] { InvokeRegisteredMethod(*owner, method); });
  }
}

}  // namespace eng
