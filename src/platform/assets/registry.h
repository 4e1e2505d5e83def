#pragma once
// The component registry: the one table from a type name to its factory, its fields (set from
// content documents) and its bindable methods (UI events, Invoke). Each class describes itself
// next to its definition:
//
//   static const auto reg = eng::Register<Foo>("Foo").Field("speed", &Foo::speed).Method("Go", &Foo::Go);
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace eng {

using Json = nlohmann::json;
class Prefab;

// State of one document load: where we are (for errors), its assets, and the references that
// are resolved once every object exists.
struct LoadContext {
  std::string source;
  std::string path;
  const AssetSet* assets = nullptr;
  std::vector<std::function<void()>> deferred;
  std::function<GameObject*(const std::string&)> resolve;  // document path to object
  // A top-level object of the document being loaded, by name, as a prefab; null for none.
  std::function<std::shared_ptr<const Prefab>(const std::string&)> findPrefab;

  [[noreturn]] void Fail(const std::string& why) const;
  template <class T>
  std::shared_ptr<const T> FindAsset(const std::string& name) const;
};

// Global assets, not carried by a document (the app's own resources).
AssetSet& GlobalAssets();

template <class T, class Enable = void>
struct FieldTraits;

struct FieldDesc {
  std::function<void(Component&, const Json&, LoadContext&)> set;
};
struct MethodDesc {
  bool takesArg = false;
  std::function<void(Component&, const Json& arg)> call;
};

struct TypeDesc {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> make;  // null for abstract types
  std::map<std::string, FieldDesc> fields;
  std::map<std::string, MethodDesc> methods;
  std::vector<std::string> bases;  // registered base type names, nearest first

  const FieldDesc* FindField(const std::string& n) const;
  const MethodDesc* FindMethod(const std::string& n) const;
  bool IsA(const std::string& typeName) const;
};

// What a component knows of its own C++ type: the registered name (the C++ name when the type
// is not registered) and the description. One per type, made at the first question and kept
// current when the type is registered later.
struct TypeEntry {
  const std::type_info* type = nullptr;
  std::string name;
  const TypeDesc* desc = nullptr;
};

class Registry {
 public:
  static Registry& Get();
  TypeDesc& Add(const std::string& name, std::type_index type);
  const TypeDesc* Find(const std::string& name) const;
  const TypeDesc* FindByType(std::type_index type) const;
  const TypeEntry& EntryOf(const std::type_info& type);

 private:
  std::map<std::string, std::unique_ptr<TypeDesc>> byName_;
  std::map<std::type_index, TypeDesc*> byType_;
  std::mutex entriesLock_;
  std::unordered_map<std::type_index, std::unique_ptr<TypeEntry>> entries_;
};

// Calls a registered method of a component by name (Invoke, UI bindings).
void InvokeRegisteredMethod(Component& c, const std::string& method, const Json& arg = Json());
// The first live component on an object whose registered type is (or derives from) typeName.
Component* FindComponentByTypeName(const GameObject& g, const std::string& typeName);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeDesc& d) : d_(&d) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(const std::string& name, F C::*member) {
    d_->fields[name].set = [member](Component& c, const Json& v, LoadContext& ctx) {
      FieldTraits<F>::Read(static_cast<T&>(c).*member, v, ctx);
    };
    return *this;
  }
  // A field with its own reader.
  TypeBuilder& FieldFn(const std::string& name, std::function<void(T&, const Json&, LoadContext&)> fn) {
    d_->fields[name].set = [fn](Component& c, const Json& v, LoadContext& ctx) { fn(static_cast<T&>(c), v, ctx); };
    return *this;
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Method(const std::string& name, void (C::*m)()) {
    d_->methods[name] = MethodDesc{false, [m](Component& c, const Json&) { (static_cast<T&>(c).*m)(); }};
    return *this;
  }
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Method(const std::string& name, void (C::*m)(A)) {
    using V = std::remove_cvref_t<A>;
    d_->methods[name] = MethodDesc{true, [m](Component& c, const Json& arg) {
                                     V value{};
                                     LoadContext ctx;
                                     ctx.source = "call";
                                     // A reference argument names an object of the loaded scenes.
                                     ctx.resolve = [](const std::string& p) { return GameObject::Find(p).get(); };
                                     FieldTraits<V>::Read(value, arg, ctx);
                                     for (auto& fn : ctx.deferred) fn();
                                     (static_cast<T&>(c).*m)(value);
                                   }};
    return *this;
  }
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    if (auto* b = Registry::Get().FindByType(typeid(B))) {
      d_->bases.push_back(b->name);
      for (auto& n : b->bases) d_->bases.push_back(n);
    } else {
      throw std::logic_error("register the base of " + d_->name + " first");
    }
    return *this;
  }
  // Base registered under a name, for bases registered in another file (order-safe).
  TypeBuilder& BaseName(const std::string& name) {
    d_->bases.push_back(name);
    return *this;
  }

 private:
  TypeDesc* d_;
};

template <class T>
TypeBuilder<T> Register(const std::string& name) {
  TypeDesc& d = Registry::Get().Add(name, std::type_index(typeid(T)));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    d.make = [] { return std::unique_ptr<Component>(new T()); };
  return TypeBuilder<T>(d);
}

// ---- UI events bound in content ----

// An event that content binds to registered methods (a button's press, a toggle's change),
// and code can listen to.
class UIEvent {
 public:
  struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Json arg;  // null: the event's own argument
    bool hasArg = false;
  };
  std::vector<Binding> bindings;

  int AddListener(std::function<void(const Json&)> fn);
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls every binding, then every listener; a failing one ends only itself.
  void Invoke(const Json& eventArg = Json()) const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, std::function<void(const Json&)>>> listeners_;
  int next_ = 1;
};

// ---- field readers ----

template <>
struct FieldTraits<bool> {
  static void Read(bool& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<int> {
  static void Read(int& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<float> {
  static void Read(float& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<double> {
  static void Read(double& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<std::string> {
  static void Read(std::string& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<Vec2> {
  static void Read(Vec2& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<Vec3> {
  static void Read(Vec3& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<Rect> {
  static void Read(Rect& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<Color> {
  static void Read(Color& out, const Json& v, LoadContext& ctx);
};
template <>
struct FieldTraits<UIEvent> {
  static void Read(UIEvent& out, const Json& v, LoadContext& ctx);
};
template <class T>
  requires std::is_enum_v<T>
struct FieldTraits<T> {
  static void Read(T& out, const Json& v, LoadContext& ctx) {
    int i = 0;
    FieldTraits<int>::Read(i, v, ctx);
    out = static_cast<T>(i);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(std::vector<T>& out, const Json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected a list");
    out.clear();
    out.resize(v.size());
    std::string base = ctx.path;
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.path = base + "[" + std::to_string(i) + "]";
      FieldTraits<T>::Read(out[i], v[i], ctx);
    }
    ctx.path = base;
  }
};

// A reference: {"ref": "Root/Child"} or the path as text; null for none. For a component
// type, {"ref": ..., "component": "Type"} picks a registered type on that object.
std::string RefPath(const Json& v, LoadContext& ctx, std::string* component);

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(Ref<T>& out, const Json& v, LoadContext& ctx) {
    out = nullptr;
    if (v.is_null()) return;
    std::string component;
    std::string path = RefPath(v, ctx, &component);
    Ref<T>* target = &out;
    std::string where = ctx.path;
    ctx.deferred.push_back([target, path, component, where, &ctx] {
      GameObject* g = ctx.resolve(path);
      if (!g) {
        ctx.path = where;
        ctx.Fail("no object at '" + path + "'");
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = Ref<GameObject>(g);
      } else if constexpr (std::is_same_v<T, Transform>) {
        *target = Ref<Transform>(&g->transform());
      } else {
        T* found = nullptr;
        if (!component.empty()) {
          found = dynamic_cast<T*>(FindComponentByTypeName(*g, component));
        } else {
          found = g->GetComponent<T>().get();
        }
        if (!found) {
          ctx.path = where;
          ctx.Fail("'" + path + "' has no component " + (component.empty() ? std::string("of the field's type") : component));
        }
        *target = Ref<T>(found);
      }
    });
  }
};

// Assets by name: a clip, a sprite, or any kind registered with an asset parser.
template <class T>
  requires std::is_base_of_v<Asset, T>
struct FieldTraits<std::shared_ptr<const T>> {
  static void Read(std::shared_ptr<const T>& out, const Json& v, LoadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) ctx.Fail("expected an asset name");
    out = ctx.FindAsset<T>(v.get<std::string>());
    if (!out) ctx.Fail("no asset named '" + v.get<std::string>() + "'");
  }
};

template <class T>
std::shared_ptr<const T> LoadContext::FindAsset(const std::string& name) const {
  if (assets)
    if (auto a = assets->Find<T>(name)) return a;
  return GlobalAssets().Find<T>(name);
}

}  // namespace eng
