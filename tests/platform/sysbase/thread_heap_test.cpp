#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sysbase/thread_heap.h"

namespace {

#if defined(__GLIBC__)
// The bytes the C library's heaps hold from the system, all threads'.
size_t HeapBytes() { return mallinfo2().arena; }

// On a thread of its own: how much the heaps grew while `bytes` were
// allocated in 4 KiB pieces after `reserve` bytes were reserved.
size_t GrowthOfSmallAllocations(size_t reserve, size_t bytes) {
  size_t growth = 0;
  std::thread thread([&] {
    sysbase::ReserveThreadHeap(reserve);
    const size_t before = HeapBytes();
    std::vector<void*> blocks;
    for (size_t done = 0; done < bytes; done += 4096) blocks.push_back(std::malloc(4096));
    growth = HeapBytes() - before;
    for (void* block : blocks) std::free(block);
  });
  thread.join();
  return growth;
}

TEST(ThreadHeap, AReservedThreadHeapServesMegabytesOfSmallBlocksWithoutGrowing) {
  // 8 MiB of small blocks fit in the 16 MiB made ahead: the heap holds no
  // more from the system than before them.
  EXPECT_EQ(GrowthOfSmallAllocations(size_t{16} << 20, size_t{8} << 20), 0u);
}
#endif

}  // namespace
