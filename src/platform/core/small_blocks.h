#pragma once
// Small blocks for what a scene makes by the hundred thousand (objects, components, their life
// tokens, routines and their records): blocks of one size class come from the same runs of
// memory, in the order they were asked for, and a freed block goes back to its class's list,
// to be given again first. A few blocks freed between makes come back the last first, while
// they are still in the cache; many freed at once (a scene let go) come back lowest address
// first, whatever order they were freed in. So a walk over a scene's components in creation
// order reads memory in order however many scenes came before, and freeing a large scene
// costs about the same per block as freeing a small one.
//
// Memory taken for blocks stays with the process (it is given again, never back to the system).
// Builds with the address sanitizer use the plain allocator, so it still sees every block.
#include <cstddef>
#include <cstdint>
#include <new>

namespace eng {

namespace small_blocks {

// The largest size served from the classes; larger ones go to the plain allocator.
inline constexpr size_t kLargest = 512;
// Blocks are 16-byte aligned, as the plain allocator's are.
inline constexpr size_t kGrain = 16;

void* Allocate(size_t size);
void Release(void* p, size_t size) noexcept;

// True when blocks come from the classes (not in sanitizer builds).
bool Pooled();

// One thread's classes; the functions above use the calling thread's own. Plain data that
// needs no destruction, so blocks freed late in the process's exit still find it.
class Lists {
 public:
  void* Allocate(size_t size);
  void Release(void* p, size_t size) noexcept;
  // Freed blocks of `size`'s class waiting to be given again.
  size_t FreeCount(size_t size) const { return free_[ClassOf(size)].count; }

  static size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

 private:
  static constexpr size_t kClasses = kLargest / kGrain;
  // Freed blocks are kept as an array of their addresses rather than linked through the
  // blocks: giving one reads the array in order, not the cold block itself. The first `sorted`
  // lie in stretches, each in falling address order (so the last of each is its lowest); the
  // rest were freed since.
  struct FreeBlocks {
    void** at = nullptr;
    size_t count = 0, capacity = 0, sorted = 0;
  };
  // Puts the blocks freed since in falling address order.
  static void Order(FreeBlocks& f);
  FreeBlocks free_[kClasses] = {};
  uintptr_t at_[kClasses] = {};  // the current run's next block
  uintptr_t end_[kClasses] = {};
  size_t nextRun_[kClasses] = {};
};

}  // namespace small_blocks

// A base whose derived classes are made from small blocks (with `new`, `make_unique`).
struct SmallBlockAllocated {
  static void* operator new(size_t size) { return small_blocks::Allocate(size); }
  static void operator delete(void* p, size_t size) noexcept { small_blocks::Release(p, size); }
  // Over-aligned types keep the plain allocator's aligned forms.
  static void* operator new(size_t size, std::align_val_t a) { return ::operator new(size, a); }
  static void operator delete(void* p, size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }
};

// For std::allocate_shared and containers of small items.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) {}
  T* allocate(size_t n) {
    static_assert(alignof(T) <= kGrainAlignment, "over-aligned items need the plain allocator");
    return static_cast<T*>(small_blocks::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { small_blocks::Release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const {
    return true;
  }

 private:
  static constexpr size_t kGrainAlignment = small_blocks::kGrain;
};

}  // namespace eng
