#include "platform/core/small_blocks.h"

#include <gtest/gtest.h>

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

}  // namespace
