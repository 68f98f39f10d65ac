#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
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

// The flags of the mapping holding `address` in /proc/self/smaps (its
// VmFlags line); empty when none is found.
std::string MappingFlags(const void* address) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<uintptr_t>(address);
  bool inside = false;
  std::string line;
  while (std::getline(smaps, line)) {
    uintptr_t begin = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> begin >> dash >> end && dash == '-') {
      inside = begin <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

TEST(ThreadHeap, TheReservedRoomIsAdvisedForHugePages) {
  std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(thp, modes);
  if (modes.find("[never]") != std::string::npos || modes.empty()) GTEST_SKIP() << "no transparent huge pages";
  // A block taken after the reserve lies in the thread's room, a few MiB
  // in, where whole 2 MiB blocks of it are advised.
  std::string flags;
  std::thread thread([&] {
    sysbase::ReserveThreadHeap(size_t{16} << 20);
    std::vector<void*> blocks;
    for (int i = 0; i < 1024; ++i) blocks.push_back(std::malloc(4096));
    flags = MappingFlags(blocks.back());
    for (void* block : blocks) std::free(block);
  });
  thread.join();
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}
#endif

}  // namespace
