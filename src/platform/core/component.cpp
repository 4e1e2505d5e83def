/*
 * Implements what components share: switching enabled with its callbacks, passing routine and
 * delayed calls to the current Engine with this component as their owner, and looking up the
 * registered type. The accessors for transform, name and tag go through the owning object, so
 * attach must have run before they are used.
 */
#include "platform/core/component.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace eng {

namespace {
// Per thread, as the current engine is: an engine's objects are made and freed on its thread.
thread_local uint64_t g_freedBeforeStart = 0;
}

Component::~Component() {
  // Engine::startPending compares this count with the one it saw last. If it moved, an entry in
  // its list may be dead, so it checks each one instead of reading raw pointers.
  if (life_.waitingForStart) ++g_freedBeforeStart;
}

uint64_t Component::FreedBeforeStart() { return g_freedBeforeStart; }

Transform& Component::transform() const { return gameObject().transform(); }
const std::string& Component::name() const { return gameObject().name; }
const std::string& Component::tag() const { return gameObject().tag; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Here only the flag changes; Engine::SyncLifecycle reads it when the object becomes active and
  // calls OnEnable then.
  if (!gameObject_ || life_.destroying || !life_.awoken || !gameObject_->activeInHierarchy()) return;
  Engine& e = Engine::Current();
  if (value && !life_.onEnabled) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    life_.onEnabled = true;
    e.Call<&Component::OnEnable>(*this, "OnEnable");
  } else if (!value && life_.onEnabled) {
    life_.onEnabled = false;
    e.Call<&Component::OnDisable>(*this, "OnDisable");
  }
}

namespace {
RoutineHandle StartOn(Component& c, const std::string& name, bool named, Routine routine) {
  Engine& e = Engine::Current();
  // Tests the object's activity, not enabled(), so a disabled component on an active object can
  // still start routines.
  if (c.life().destroying || !c.gameObject().activeInHierarchy()) {
    e.trace().Log("Coroutine couldn't be started because the the game object '" + c.gameObject().name +
                  "' is inactive!");
    return {};
  }
  return e.routines().Start(&c, name, named, std::move(routine));
}
}  // namespace

RoutineHandle Component::StartCoroutine(const std::string& name, Routine routine) {
  return StartOn(*this, name, true, std::move(routine));
}

RoutineHandle Component::StartCoroutine(Routine routine) { return StartOn(*this, "", false, std::move(routine)); }

void Component::StopCoroutine(const std::string& name) { Engine::Current().routines().StopNamed(this, name); }
void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle) Engine::Current().routines().Stop(handle.id);
}
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

void Component::Invoke(const std::string& method, float seconds) {
  Engine::Current().routines().Invoke(this, method, seconds);
}
// A null name cancels the delayed calls of all methods; the overload below passes a pointer to
// pick one.
void Component::CancelInvoke() { Engine::Current().routines().CancelInvoke(this, nullptr); }
void Component::CancelInvoke(const std::string& method) {
  Engine::Current().routines().CancelInvoke(this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
  return Engine::Current().routines().IsInvoking(this, method);
}

const TypeEntry& Component::typeEntry() const {
  // Checked against the dynamic type each time (one load), so a question asked while a
  // constructor or destructor runs is answered for the type of that moment.
  const std::type_info& type = typeid(*this);
  // Comparing addresses first is the cheap path; the full comparison covers one type having
  // several type_info objects, as can happen across shared libraries.
  if (!typeEntry_ || (typeEntry_->type != &type && *typeEntry_->type != type))
    typeEntry_ = &Registry::Get().EntryOf(type);
  return *typeEntry_;
}

const TypeDesc* Component::typeDesc() const { return typeEntry().desc; }

const std::string& Component::typeName() const { return typeEntry().name; }

std::string Component::DescribeForError() const {
  // Works before attach too: an unattached source reads "AudioSource on nothing".
  return typeName() + " on " + (gameObject_ ? gameObject_->DescribeForError() : std::string("nothing"));
}

}  // namespace eng
