#include "platform/core/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace eng;
using small_blocks::Lists;

namespace {

struct Block {
  unsigned char* at;
  size_t size;
};

// Every block filled with its own byte, then read back: two blocks given the same memory, or
// a block shorter than asked for, show as a byte of another block.
TEST(SmallBlocksTest, BlocksOfEverySizeKeepTheirOwnBytesAcrossManyRuns) {
  static Lists lists;  // kept, as the thread's own lists are
  std::vector<Block> blocks;
  for (size_t i = 0; i < 6000; ++i) {
    size_t size = 1 + (i * 37) % small_blocks::kLargest;
    auto* p = static_cast<unsigned char*>(lists.Allocate(size));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % small_blocks::kGrain, 0u) << size;
    std::memset(p, static_cast<int>(i % 251), size);
    blocks.push_back({p, size});
  }
  // Half go back and come out again, for other sizes of their classes.
  for (size_t i = 0; i < blocks.size(); i += 2) lists.Release(blocks[i].at, blocks[i].size);
  for (size_t i = 0; i < blocks.size(); i += 2) {
    size_t size = blocks[i].size;
    auto* p = static_cast<unsigned char*>(lists.Allocate(size));
    std::memset(p, static_cast<int>(i % 251), size);
    blocks[i].at = p;
  }
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t b = 0; b < blocks[i].size; ++b)
      ASSERT_EQ(blocks[i].at[b], i % 251) << "block " << i << " of " << blocks[i].size << " bytes, byte " << b;
}

TEST(SmallBlocksTest, AFreedBlockIsGivenAgainOnlyForASizeOfItsClass) {
  static Lists lists;
  void* a = lists.Allocate(40);
  lists.Release(a, 40);
  EXPECT_EQ(lists.FreeCount(40), 1u);
  void* other = lists.Allocate(100);
  EXPECT_NE(other, a);
  EXPECT_EQ(lists.Allocate(33), a);  // 33 to 48 bytes share a class
  EXPECT_EQ(lists.FreeCount(40), 0u);
}

uintptr_t Address(void* p) { return reinterpret_cast<uintptr_t>(p); }

// Many blocks freed in any order (a scene let go, its parts in several passes) are given again
// lowest address first, so what is made next lies in memory in the order it is made; a few
// freed between makes come back the last first.
TEST(SmallBlocksTest, ManyFreedBlocksComeBackInAddressOrderAFewLastFirst) {
  static Lists lists;
  std::vector<void*> blocks;
  for (int i = 0; i < 3000; ++i) blocks.push_back(lists.Allocate(64));
  // Freed as a scene's passes free them: a third in rising order, a third falling, the last
  // third scattered.
  for (size_t i = 0; i < 1000; ++i) lists.Release(blocks[3 * i], 64);
  for (size_t i = 1000; i-- > 0;) lists.Release(blocks[3 * i + 1], 64);
  for (size_t i = 0; i < 1000; ++i) lists.Release(blocks[3 * (i * 7 % 1000) + 2], 64);
  std::vector<uintptr_t> given;
  for (size_t i = 0; i < blocks.size(); ++i) given.push_back(Address(lists.Allocate(64)));
  EXPECT_TRUE(std::is_sorted(given.begin(), given.end()));
  EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "a block given twice";
  EXPECT_EQ(lists.FreeCount(64), 0u);

  void* a = lists.Allocate(64);
  void* b = lists.Allocate(64);
  lists.Release(a, 64);
  lists.Release(b, 64);
  EXPECT_EQ(lists.Allocate(64), b);
  EXPECT_EQ(lists.Allocate(64), a);
}

// A batch ordered and partly given again, then another batch: each comes back in address
// order, the newer first, and no block comes back twice or is lost.
TEST(SmallBlocksTest, BatchesFreedOneAfterAnotherComeBackEachInAddressOrder) {
  static Lists lists;
  std::vector<void*> first, second;
  for (int i = 0; i < 500; ++i) first.push_back(lists.Allocate(200));
  for (int i = 0; i < 500; ++i) second.push_back(lists.Allocate(200));
  for (size_t i = first.size(); i-- > 0;) lists.Release(first[i], 200);
  void* lowest = lists.Allocate(200);
  EXPECT_EQ(lowest, first.front());
  for (void* p : second) lists.Release(p, 200);
  std::vector<uintptr_t> given;
  for (size_t i = 0; i < second.size(); ++i) given.push_back(Address(lists.Allocate(200)));
  EXPECT_TRUE(std::is_sorted(given.begin(), given.end()));
  EXPECT_EQ(given.front(), Address(second.front()));
  given.clear();
  for (size_t i = 1; i < first.size(); ++i) given.push_back(Address(lists.Allocate(200)));
  EXPECT_TRUE(std::is_sorted(given.begin(), given.end()));
  EXPECT_EQ(given.front(), Address(first[1]));
  EXPECT_EQ(lists.FreeCount(200), 0u);
}

}  // namespace
