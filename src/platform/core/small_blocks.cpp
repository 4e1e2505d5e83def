#include "platform/core/small_blocks.h"

#include <algorithm>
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
// Up to this many blocks freed since the list was last ordered are given again as they were
// freed, the last first.
constexpr size_t kFewFrees = 64;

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

void Lists::Order(FreeBlocks& f) {
  const auto falling = [](void* a, void* b) { return reinterpret_cast<uintptr_t>(a) > reinterpret_cast<uintptr_t>(b); };
  void** const tail = f.at + f.sorted;
  const size_t n = f.count - f.sorted;
  // Each pass that freed blocks went through them in some order, so the blocks freed since the
  // last time are a few runs of rising or falling addresses: each run is turned to falling,
  // then neighbours are merged. The stretch ordered before is left as it is: given again
  // after this one, each in address order.
  std::vector<size_t> starts;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    if (j < n && falling(tail[j], tail[i])) {
      while (j < n && falling(tail[j], tail[j - 1])) ++j;
      std::reverse(tail + i, tail + j);
    } else {
      while (j < n && falling(tail[j - 1], tail[j])) ++j;
    }
    starts.push_back(i);
    i = j;
  }
  while (starts.size() > 1) {
    std::vector<size_t> merged;
    for (size_t k = 0; k < starts.size(); k += 2) {
      if (k + 1 < starts.size()) {
        const size_t end = k + 2 < starts.size() ? starts[k + 2] : n;
        std::inplace_merge(tail + starts[k], tail + starts[k + 1], tail + end, falling);
      }
      merged.push_back(starts[k]);
    }
    starts.swap(merged);
  }
  f.sorted = f.count;
}

void* Lists::Allocate(size_t size) {
  const size_t c = ClassOf(size);
  if (FreeBlocks& f = free_[c]; f.count) {
    if (f.count - f.sorted > kFewFrees) Order(f);
    void* p = f.at[--f.count];
    if (f.sorted > f.count) f.sorted = f.count;
    return p;
  }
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
