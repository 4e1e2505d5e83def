/*
 * Keeps one table of alpha accessors keyed by component type, and walks object trees for the
 * components that the table can serve. The collectors put every candidate to FindAlphaAccess, so a
 * holder is whatever resolves to an entry at the time of the walk.
 */
#include "platform/tween/alpha.h"

#include <memory>

#include "platform/core/gameobject.h"
#include "platform/ui/graphic.h"

namespace eng {

namespace {
// Stable addresses: callers may hold an entry while more types register.
std::vector<std::unique_ptr<AlphaAccess>>& Entries() {
  // Built on first call, so registrations that run during static initialisation, such as
  // kGraphicAlpha, find it ready.
  static std::vector<std::unique_ptr<AlphaAccess>> entries;
  return entries;
}

void Collect(const GameObject& obj, bool below, std::vector<Ref<Component>>& out) {
  if (obj.isDestroying()) return;
  for (auto& c : obj.components())
    if (!c->life().destroying && FindAlphaAccess(*c)) out.emplace_back(c.get());
  if (!below) return;
  for (auto& child : obj.children()) Collect(*child, true, out);
}

const bool kGraphicAlpha = RegisterAlpha<Graphic>(&Graphic::color);
}  // namespace

bool RegisterAlphaAccess(AlphaAccess access) {
  for (auto& e : Entries())
    if (e->type == access.type) {
      *e = std::move(access);
      return true;
    }
  Entries().push_back(std::make_unique<AlphaAccess>(std::move(access)));
  return true;
}

const AlphaAccess* FindAlphaAccess(const Component& c) {
  const std::type_index own(typeid(c));
  const AlphaAccess* base = nullptr;
  for (auto& e : Entries()) {
    // An exact match wins even after a covering base was noted; between several bases, the
    // earliest registered one is kept.
    if (e->type == own) return e.get();
    if (!base && e->covers(c)) base = e.get();
  }
  return base;
}

std::vector<Ref<Component>> AlphaHoldersOn(const GameObject& obj) {
  std::vector<Ref<Component>> out;
  Collect(obj, false, out);
  return out;
}

std::vector<Ref<Component>> AlphaHoldersBelow(const GameObject& obj) {
  std::vector<Ref<Component>> out;
  Collect(obj, true, out);
  return out;
}

}  // namespace eng
