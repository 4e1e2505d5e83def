#pragma once
// Object: the base of game objects and components, with a life token that weak handles
// (Ref<T>) watch. Ref<T> reads as null once its object has been freed, which the engine does
// only in the destruction step of a frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/errors.h"
#include "platform/core/small_blocks.h"

namespace eng {

class Object;
struct OwnedRoutines;

// Asks for the first `lines` cache lines at p ahead of use; walks over large scenes call it a
// few items ahead, so the memory's latency overlaps the work instead of adding to it.
// How many items ahead: a memory fetch takes about as long as that many short turns.
// Always inlined, here and in every helper built on it: the compiler counts a prefetch as no
// effect, so a call to a helper it keeps out of line and does nothing else is dropped whole.
inline constexpr size_t kPrefetchAhead = 32;
[[gnu::always_inline]] inline void PrefetchLines(const void* p, int lines) {
  const char* at = static_cast<const char*>(p);
  for (int i = 0; i < lines; ++i) __builtin_prefetch(at + 64 * i);
}
// Asks for every line from the one holding `first` to the one holding `last`.
[[gnu::always_inline]] inline void PrefetchSpan(const void* first, const void* last) {
  const uintptr_t end = reinterpret_cast<uintptr_t>(last);
  for (uintptr_t at = reinterpret_cast<uintptr_t>(first) & ~uintptr_t{63}; at <= end; at += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(at));
}

struct LifeToken {
  Object* object = nullptr;
  // The routine scheduler's list of what this object owns, reached without a lookup; it
  // outlives the object while a routine or an invocation still holds the token.
  OwnedRoutines* routines = nullptr;
};

class Object : public SmallBlockAllocated {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint64_t GetInstanceID() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  // Human-readable name used in error texts.
  virtual std::string DescribeForError() const { return "object"; }

  // The routine scheduler's list of what this object owns, the same as its token's while the
  // object lives: read here, from the object already at hand, rather than from the token.
  OwnedRoutines* ownedRoutines() const { return routines_; }
  void setOwnedRoutines(OwnedRoutines* o) { routines_ = o; }

 private:
  uint64_t id_;
  std::shared_ptr<LifeToken> life_;
  OwnedRoutines* routines_ = nullptr;
};

// Weak handle. Access through -> or * on a null handle throws MissingObject, which ends the
// current step; use get() or the bool conversion to test first where absence is allowed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = p->lifeToken();
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& o) : token_(o.token()), ptr_(o.rawUnchecked()), what_(o.what()) {}

  // A null handle that remembers which lookup came back empty.
  static Ref Missing(std::string what) {
    Ref r;
    r.what_ = std::make_shared<const std::string>(std::move(what));
    return r;
  }

  T* get() const { return (token_ && token_->object) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }
  T& checked() const {
    T* p = get();
    if (!p) throw MissingObject(describeMissing());
    return *p;
  }

  template <class U>
  Ref<U> As() const {
    T* p = get();
    return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  // For conversions between handle types; not for app code.
  const std::shared_ptr<LifeToken>& token() const { return token_; }
  T* rawUnchecked() const { return ptr_; }
  const std::shared_ptr<const std::string>& what() const { return what_; }

  std::string describeMissing() const {
    if (token_) return "the object was destroyed";
    if (what_) return "missing object: " + *what_;
    return "missing object";
  }

 private:
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
  std::shared_ptr<const std::string> what_;
};

}  // namespace eng
