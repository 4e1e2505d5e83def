/*
 * Keeps a process-wide table of component types and uses it to read JSON values into fields and to
 * call methods by name. Registration fills the table through Add; lookups by name or C++ type then
 * serve the loader, the event code and components asking about their own type. Readers write a
 * parsed value into their output or throw through LoadContext::Fail, which reports the current
 * path. References in event bindings are only queued while reading and get resolved when the
 * context's deferred functions run, so the fields being filled must stay at the same address until
 * then.
 */
#include "platform/assets/registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/engine.h"

namespace eng {

void LoadContext::Fail(const std::string& why) const {
  // With source "a.json" and path "objects[0]" the message reads "a.json: objects[0]: why"; an
  // empty path drops the middle part.
  throw ContentError(source + ": " + (path.empty() ? std::string() : path + ": ") + why);
}

AssetSet& GlobalAssets() {
  static AssetSet set;
  return set;
}

Registry& Registry::Get() {
  // Built on the first call, so static registrations in other source files can use it whatever
  // order they are initialised in.
  static Registry r;
  return r;
}

// Adding a name again reuses its TypeDesc, so pointers to it stay valid and fields or methods
// already registered remain.
TypeDesc& Registry::Add(const std::string& name, std::type_index type) {
  auto& slot = byName_[name];
  if (!slot) slot = std::make_unique<TypeDesc>();
  slot->name = name;
  slot->type = type;
  byType_[type] = slot.get();
  std::lock_guard<std::mutex> hold(entriesLock_);
  // An entry made before registration holds the C++ name and a null desc. It is updated in place
  // because callers may already hold a reference to it.
  if (auto it = entries_.find(type); it != entries_.end()) {
    it->second->name = name;
    it->second->desc = slot.get();
  }
  return *slot;
}

namespace {
std::string CppName(std::type_index type) {
  const char* mangled = type.name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string n = status == 0 && demangled ? demangled.get() : mangled;
  if (n.rfind("eng::", 0) == 0) n = n.substr(5);
  return n;
}
}  // namespace

// The returned reference outlives the lock: entries are never erased, and a rehash moves the
// unique_ptrs, not the entries they own.
const TypeEntry& Registry::EntryOf(const std::type_info& type) {
  std::lock_guard<std::mutex> hold(entriesLock_);
  auto& slot = entries_[std::type_index(type)];
  if (!slot) {
    // Runs with entriesLock_ held. The mutex is not recursive, so FindByType must not take it.
    const TypeDesc* d = FindByType(type);
    slot = std::make_unique<TypeEntry>(TypeEntry{&type, d ? d->name : CppName(type), d});
  }
  return *slot;
}

const TypeDesc* Registry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeDesc* Registry::FindByType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The type's own field wins, then the first match in bases order. A base's own bases are not
// followed, so the list must already hold all ancestors: Base() copies them in, while BaseName()
// adds just the one name. Names not registered are skipped.
const FieldDesc* TypeDesc::FindField(const std::string& n) const {
  auto it = fields.find(n);
  if (it != fields.end()) return &it->second;
  for (auto& b : bases)
    if (auto* d = Registry::Get().Find(b)) {
      auto jt = d->fields.find(n);
      if (jt != d->fields.end()) return &jt->second;
    }
  return nullptr;
}

const MethodDesc* TypeDesc::FindMethod(const std::string& n) const {
  auto it = methods.find(n);
  if (it != methods.end()) return &it->second;
  for (auto& b : bases)
    if (auto* d = Registry::Get().Find(b)) {
      auto jt = d->methods.find(n);
      if (jt != d->methods.end()) return &jt->second;
    }
  return nullptr;
}

bool TypeDesc::IsA(const std::string& typeName) const {
  if (name == typeName) return true;
  for (auto& b : bases)
    if (b == typeName) return true;
  return false;
}

void InvokeRegisteredMethod(Component& c, const std::string& method, const Json& arg) {
  const TypeDesc* d = c.typeDesc();
  const MethodDesc* m = d ? d->FindMethod(method) : nullptr;
  if (!m) throw StepError("'" + method + "' is not a registered method of " + c.typeName());
  m->call(c, arg);
}

Component* FindComponentByTypeName(const GameObject& g, const std::string& typeName) {
  for (auto& c : g.components()) {
    // A component being destroyed is passed over, so a later live one of the same type can still
    // be found.
    if (c->life().destroying) continue;
    const TypeDesc* d = c->typeDesc();
    if (d && d->IsA(typeName)) return c.get();
  }
  return nullptr;
}

// ---- UI events ----

int UIEvent::AddListener(std::function<void(const Json&)> fn) {
  listeners_.emplace_back(next_, std::move(fn));
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  return next_++;
}
int UIEvent::AddListener(std::function<void()> fn) {
  return AddListener([fn = std::move(fn)](const Json&) { fn(); });
}
void UIEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

void UIEvent::Invoke(const Json& eventArg) const {
  Engine& e = Engine::Current();
  // Handlers may change this event while it runs. Iterating over copies keeps the loops valid; a
  // listener removed by another listener is still called in this round.
  auto bindings_copy = bindings;
  for (auto& b : bindings_copy) {
    e.Guard(b.component + "." + b.method, [&] {
      GameObject& target = *b.target;
      Component* c = FindComponentByTypeName(target, b.component);
      if (!c) throw MissingObject("component " + b.component + " on " + target.DescribeForError());
      // hasArg, not the value, decides: a binding with "arg": null passes null, and one without
      // "arg" passes eventArg.
      InvokeRegisteredMethod(*c, b.method, b.hasArg ? b.arg : eventArg);
    });
  }
  auto listeners_copy = listeners_;
  // Not a structured binding: clang 14 will not capture one in a lambda.
  for (auto& entry : listeners_copy) e.Guard("event listener", [&] { entry.second(eventArg); });
}

// ---- field readers ----

void FieldTraits<bool>::Read(bool& out, const Json& v, LoadContext& ctx) {
  if (!v.is_boolean()) ctx.Fail("expected true or false");
  out = v.get<bool>();
}
void FieldTraits<int>::Read(int& out, const Json& v, LoadContext& ctx) {
  // A number written as 2.0 is refused here, since the parser stores it as floating point.
  if (!v.is_number_integer()) ctx.Fail("expected an integer");
  out = v.get<int>();
}
void FieldTraits<float>::Read(float& out, const Json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  out = v.get<float>();
}
void FieldTraits<double>::Read(double& out, const Json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  out = v.get<double>();
}
void FieldTraits<std::string>::Read(std::string& out, const Json& v, LoadContext& ctx) {
  // Null is accepted as empty text, unlike in the bool and number readers.
  if (v.is_null()) {
    out.clear();
    return;
  }
  if (!v.is_string()) ctx.Fail("expected a text");
  out = v.get<std::string>();
}

namespace {
// Both bounds are inclusive.
std::vector<float> Numbers(const Json& v, LoadContext& ctx, size_t min, size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max)
    ctx.Fail("expected a list of " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
  std::vector<float> out;
  for (auto& x : v) {
    if (!x.is_number()) ctx.Fail("expected numbers");
    out.push_back(x.get<float>());
  }
  return out;
}
}  // namespace

void FieldTraits<Vec2>::Read(Vec2& out, const Json& v, LoadContext& ctx) {
  auto n = Numbers(v, ctx, 2, 2);
  out = {n[0], n[1]};
}
void FieldTraits<Vec3>::Read(Vec3& out, const Json& v, LoadContext& ctx) {
  auto n = Numbers(v, ctx, 2, 3);
  // [1, 2] gives {1, 2, 0}.
  out = {n[0], n[1], n.size() > 2 ? n[2] : 0.f};
}
void FieldTraits<Rect>::Read(Rect& out, const Json& v, LoadContext& ctx) {
  auto n = Numbers(v, ctx, 4, 4);
  out = {n[0], n[1], n[2], n[3]};
}
void FieldTraits<Color>::Read(Color& out, const Json& v, LoadContext& ctx) {
  auto n = Numbers(v, ctx, 3, 4);
  // [1, 0, 0] gives {1, 0, 0, 1}.
  out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.f};
}

std::string RefPath(const Json& v, LoadContext& ctx, std::string* component) {
  // The plain text form leaves *component untouched, so the caller's initial value stands.
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) ctx.Fail("expected {\"ref\": path}");
  for (auto& [k, x] : v.items())
    if (k != "ref" && k != "component") ctx.Fail("unknown key '" + k + "' in a reference");
  if (component && v.contains("component")) {
    if (!v["component"].is_string()) ctx.Fail("expected a component type name");
    *component = v["component"].get<std::string>();
    if (!Registry::Get().Find(*component)) ctx.Fail("unknown component type '" + *component + "'");
  }
  return v["ref"].get<std::string>();
}

void FieldTraits<UIEvent>::Read(UIEvent& out, const Json& v, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected a list of bindings");
  out.bindings.clear();
  // Sized once, before the loop: the target reader below queues a function holding the address of
  // slot.target, and growing the vector later would leave it dangling.
  out.bindings.resize(v.size());
  std::string base = ctx.path;
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.path = base + "[" + std::to_string(i) + "]";
    const Json& b = v[i];
    if (!b.is_object()) ctx.Fail("expected a binding {target, component, method, arg}");
    for (auto& [k, x] : b.items())
      if (k != "target" && k != "component" && k != "method" && k != "arg") ctx.Fail("unknown key '" + k + "'");
    if (!b.contains("target") || !b.contains("component") || !b.contains("method"))
      ctx.Fail("a binding needs target, component and method");
    auto& slot = out.bindings[i];
    slot.component = b["component"].get<std::string>();
    slot.method = b["method"].get<std::string>();
    // Type and method names are checked at load; whether the target really carries the component
    // is found out only in Invoke.
    const TypeDesc* d = Registry::Get().Find(slot.component);
    if (!d) ctx.Fail("unknown component type '" + slot.component + "'");
    const MethodDesc* m = d->FindMethod(slot.method);
    if (!m) ctx.Fail("'" + slot.method + "' is not a method of " + slot.component);
    slot.hasArg = b.contains("arg");
    if (slot.hasArg) slot.arg = b["arg"];
    FieldTraits<Ref<GameObject>>::Read(slot.target, b["target"], ctx);
  }
  // Restored for the caller, which goes on using the path for its own errors.
  ctx.path = base;
}

}  // namespace eng
