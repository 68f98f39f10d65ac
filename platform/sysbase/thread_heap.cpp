#include "platform/sysbase/thread_heap.h"

#include <cstdlib>

#include "platform/sysbase/huge_pages.h"

namespace sysbase {

namespace {

// Above this glibc maps every block on its own and never raises the
// threshold to it.
constexpr size_t kMaxReserve = size_t{31} << 20;

// A block taken and given back at once, which the compiler may not drop;
// where it lay.
void* TakeAndGiveBack(size_t bytes) {
  void* volatile block = std::malloc(bytes);
  void* at = block;
  std::free(block);
  return at;
}

}  // namespace

void ReserveThreadHeap(size_t bytes) {
#if defined(__GLIBC__)
  if (bytes == 0 || bytes > kMaxReserve) return;
  // The first block is mapped on its own (it is above the threshold) and
  // its release raises the threshold; the second then comes from this
  // thread's heap, which grows by all of it in one step, and goes back to
  // the heap's free top, below the trim threshold (twice the new one).
  TakeAndGiveBack(bytes);
  void* room = TakeAndGiveBack(bytes);
  // The thread's blocks come from that room from now on: its pages are
  // touched first by this thread, beside the other threads touching their
  // own.
  AdviseHugePages(room, bytes);
#else
  (void)bytes;
#endif
}

}  // namespace sysbase
