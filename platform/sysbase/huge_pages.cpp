#include "platform/sysbase/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace sysbase {

void AdviseHugePages(void* bytes, size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr uintptr_t kBlock = uintptr_t{2} << 20;
  const auto start = reinterpret_cast<uintptr_t>(bytes);
  const uintptr_t begin = (start + kBlock - 1) & ~(kBlock - 1);
  const uintptr_t end = (start + size) & ~(kBlock - 1);
  if (bytes && end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)bytes;
  (void)size;
#endif
}

}  // namespace sysbase
