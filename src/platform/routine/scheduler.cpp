#include "platform/routine/scheduler.h"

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
}  // namespace

void RoutineTask::SetWait(WaitKind kind, std::coroutine_handle<> h) {
  wait = kind;
  current = h;
  waitFrame = Engine::Current().creationFrame();
  pred = nullptr;
  waitTask = 0;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& [id, t] : tasks_) {
    if (t->root) t->root.destroy();
    t->root = {};
  }
  tasks_.clear();
  eof_.clear();
  invokes_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, const std::string& name, bool named, Routine routine) {
  if (!routine) return {};
  auto task = std::make_unique<RoutineTask>();
  RoutineTask& t = *task;
  t.id = nextId_++;
  t.owner = owner;
  t.ownerToken = owner ? owner->lifeToken() : nullptr;
  t.name = name;
  t.named = named;
  t.root = routine.release();
  t.root.promise().task = &t;
  t.current = t.root;
  tasks_.emplace(t.id, std::move(task));
  uint64_t id = t.id;
  resume(t);
  return RoutineHandle{id};
}

bool RoutineScheduler::ownerGone(const RoutineTask& t) const {
  if (!t.owner) return false;
  if (!t.ownerToken || !t.ownerToken->object) return true;
  return t.owner->life().destroying;
}

void RoutineScheduler::resume(RoutineTask& t) {
  t.running = true;
  t.wait = WaitKind::None;
  auto h = t.current;
  h.resume();
  t.running = false;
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

void RoutineScheduler::finish(RoutineTask& t) {
  if (t.finished) return;
  t.finished = true;
  if (t.root) t.root.destroy();
  t.root = {};
  t.current = {};
  t.pred = nullptr;
}

void RoutineScheduler::stop(RoutineTask& t) {
  if (t.finished) return;
  t.stopped = true;
  if (!t.running) finish(t);
}

RoutineTask* RoutineScheduler::find(uint64_t id) const {
  auto it = tasks_.find(id);
  return it == tasks_.end() ? nullptr : it->second.get();
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
  for (auto& [id, t] : tasks_)
    if (t->owner == owner && t->named && t->name == name) stop(*t);
}

void RoutineScheduler::Stop(uint64_t id) {
  if (auto* t = find(id)) stop(*t);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& [id, t] : tasks_)
    if (t->owner == owner) stop(*t);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto* t = find(id);
  return t && !t->finished && !t->stopped;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& [id, t] : tasks_)
    if (!t->finished) ++n;
  return n;
}

void RoutineScheduler::RunDue() {
  Engine& e = Engine::Current();
  std::vector<uint64_t> ids;
  ids.reserve(tasks_.size());
  for (auto& [id, t] : tasks_) ids.push_back(id);
  for (uint64_t id : ids) {
    RoutineTask* t = find(id);
    if (!t || t->finished || t->stopped) continue;
    if (ownerGone(*t)) {
      stop(*t);
      continue;
    }
    if (t->waitFrame >= e.frameCount()) continue;
    bool due = false;
    switch (t->wait) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Seconds:
        due = e.time() + kTimeEpsilon >= t->waitUntil;
        break;
      case WaitKind::Until: {
        bool ok = false;
        if (!e.Guard(StepName(*t), [&] { ok = t->pred && t->pred(); })) {
          stop(*t);
          continue;
        }
        due = ok;
        break;
      }
      case WaitKind::Task:
        due = !IsRunning(t->waitTask);
        break;
      default:
        break;
    }
    if (due) resume(*t);
  }
  Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
  std::vector<uint64_t> queue;
  queue.swap(eof_);
  for (uint64_t id : queue) {
    RoutineTask* t = find(id);
    if (!t || t->finished || t->stopped || t->wait != WaitKind::EndOfFrame) continue;
    if (ownerGone(*t)) {
      stop(*t);
      continue;
    }
    resume(*t);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(tasks_, [](auto& p) { return p.second->finished && !p.second->running; });
  std::erase_if(invokes_, [](auto& i) { return i->cancelled; });
}

void RoutineScheduler::Invoke(Component* owner, const std::string& method, double seconds) {
  auto inv = std::make_unique<Invocation>();
  inv->owner = owner;
  inv->ownerToken = owner->lifeToken();
  inv->method = method;
  inv->due = Engine::Current().time() + seconds;
  inv->setFrame = Engine::Current().creationFrame();
  invokes_.push_back(std::move(inv));
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string* method) {
  for (auto& i : invokes_)
    if (i->owner == owner && (!method || i->method == *method)) i->cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& method) const {
  for (auto& i : invokes_)
    if (!i->cancelled && i->owner == owner && i->method == method) return true;
  return false;
}

void RoutineScheduler::RunInvokes() {
  Engine& e = Engine::Current();
  std::vector<Invocation*> due;
  for (auto& i : invokes_) {
    if (i->cancelled) continue;
    if (!i->ownerToken->object || i->owner->life().destroying) {
      i->cancelled = true;
      continue;
    }
    if (i->setFrame < e.frameCount() && e.time() + kTimeEpsilon >= i->due) due.push_back(i.get());
  }
  for (Invocation* i : due) {
    if (i->cancelled) continue;
    i->cancelled = true;  // runs once
    if (!i->ownerToken->object || i->owner->life().destroying) continue;
    Component* owner = i->owner;
    std::string method = i->method;
    e.Guard(owner->typeName() + "." + method, [&] { InvokeRegisteredMethod(*owner, method); });
  }
  Sweep();
}

}  // namespace eng
