#include "platform/core/small_blocks.h"

#include <cstdlib>
#include <mutex>
#include <type_traits>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QV_PLAIN_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_PLAIN_BLOCKS 1
#endif
#endif

namespace eng::small_blocks {

namespace {

#ifdef QV_PLAIN_BLOCKS
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// A class's first run is small, so a process that makes a few objects takes little; each
// next run is twice the last, up to the size of a large page.
constexpr size_t kFirstRun = 16 * 1024;
constexpr size_t kLargestRun = 2 * 1024 * 1024;

static_assert(std::is_trivially_destructible_v<Lists>);
thread_local Lists t_lists;

// Every run, kept for the process's life.
struct Runs {
  std::mutex lock;
  std::vector<void*> all;
};
Runs& AllRuns() {
  static Runs* runs = new Runs;
  return *runs;
}

void* NewRun(size_t bytes) {
  void* run = nullptr;
  if (bytes == kLargestRun) {
    run = std::aligned_alloc(kLargestRun, bytes);
#ifdef __linux__
    // Fewer address translations for walks over large scenes.
    if (run) madvise(run, bytes, MADV_HUGEPAGE);
#endif
  } else {
    run = std::malloc(bytes);
  }
  if (!run) throw std::bad_alloc();
  Runs& runs = AllRuns();
  std::lock_guard<std::mutex> hold(runs.lock);
  runs.all.push_back(run);
  return run;
}

}  // namespace

bool Pooled() { return kPooled; }

void* Allocate(size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  return t_lists.Allocate(size);
}

void Release(void* p, size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(p);
    return;
  }
  t_lists.Release(p, size);
}

void* Lists::Allocate(size_t size) {
  const size_t c = ClassOf(size);
  if (FreeBlocks& f = free_[c]; f.count) return f.at[--f.count];
  const size_t block = (c + 1) * kGrain;
  if (end_[c] - at_[c] < block) {
    const size_t bytes = nextRun_[c] ? nextRun_[c] : kFirstRun;
    nextRun_[c] = bytes < kLargestRun ? bytes * 2 : kLargestRun;
    at_[c] = reinterpret_cast<uintptr_t>(NewRun(bytes));
    end_[c] = at_[c] + bytes;
  }
  void* p = reinterpret_cast<void*>(at_[c]);
  at_[c] += block;
  return p;
}

void Lists::Release(void* p, size_t size) noexcept {
  FreeBlocks& f = free_[ClassOf(size)];
  if (f.count == f.capacity) {
    const size_t capacity = f.capacity ? f.capacity * 2 : 256;
    void* grown = std::realloc(f.at, capacity * sizeof(void*));
    // Without room to list it, the block is left unused rather than given twice.
    if (!grown) return;
    f.at = static_cast<void**>(grown);
    f.capacity = capacity;
  }
  f.at[f.count++] = p;
}

}  // namespace eng::small_blocks
