#pragma once
// Alpha holders: how the tween engine reads and writes the opacity of a drawn component
// without knowing its class. A colour-bearing component type registers itself once, next to
// its own definition:
//
//   static const bool kAlpha = eng::RegisterAlpha<SpriteRenderer>(&SpriteRenderer::color);
//
// or, for a type that keeps its opacity elsewhere, with a getter and a setter:
//
//   static const bool kAlpha = eng::RegisterAlpha<Foo>([](const Foo& f) { return f.opacity(); },
//                                                       [](Foo& f, float a) { f.SetOpacity(a); });
//
// A subclass of a registered type is covered by its base's entry unless it registers its own.
// Graphic (every UI element) is registered here.
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class GameObject;

struct AlphaAccess {
  std::type_index type = std::type_index(typeid(void));
  std::function<bool(const Component&)> covers;
  std::function<float(const Component&)> get;
  std::function<void(Component&, float)> set;
};

bool RegisterAlphaAccess(AlphaAccess access);

template <class T>
bool RegisterAlpha(std::function<float(const T&)> get, std::function<void(T&, float)> set) {
  AlphaAccess a;
  a.type = std::type_index(typeid(T));
  a.covers = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  a.get = [get](const Component& c) { return get(static_cast<const T&>(c)); };
  a.set = [set](Component& c, float v) { set(static_cast<T&>(c), v); };
  return RegisterAlphaAccess(std::move(a));
}

template <class T>
bool RegisterAlpha(Color T::*color) {
  return RegisterAlpha<T>([color](const T& c) { return (c.*color).a; },
                          [color](T& c, float v) { (c.*color).a = v; });
}

// The entry for c's own type, else the first whose type c derives from; null when none.
const AlphaAccess* FindAlphaAccess(const Component& c);

// The alpha holders on obj itself, and on obj and every object below it (inactive ones too),
// in hierarchy order.
std::vector<Ref<Component>> AlphaHoldersOn(const GameObject& obj);
std::vector<Ref<Component>> AlphaHoldersBelow(const GameObject& obj);

}  // namespace eng
