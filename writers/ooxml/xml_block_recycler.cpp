#include "writers/ooxml/xml_block_recycler.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepsBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepsBlocks = false;
#else
constexpr bool kKeepsBlocks = true;
#endif
#else
constexpr bool kKeepsBlocks = true;
#endif

// Room in front of an unsized block for its size, keeping the block's
// alignment.
constexpr size_t kSizeRoom = alignof(std::max_align_t);

// The blocks kept, by size (a few distinct sizes: pool blocks, documents,
// tables of a power of two entries). Made once in static storage and never
// destroyed, so that documents that go at the process's end still find it;
// `closed` once the kept blocks went back (see CKeptRelease).
struct CSizeList {
  size_t size = 0;
  std::vector<void*> blocks;  // the latest given back last
  // The fewest blocks the list held at a take since `takes` was last 0:
  // that many at its front were never needed in that time.
  size_t low = 0;
  uint32_t takes = 0;
};

// Takes of one size after which the blocks of that size none of them
// needed go: a run of large pages leaves no blocks idle under the small
// pages after it.
constexpr uint32_t kTakesPerLook = 64;

struct CKept {
  std::mutex mutex;
  std::vector<CSizeList> bySize;
  size_t bytes = 0;
  bool closed = false;
};

CKept& Kept() {
  alignas(CKept) static unsigned char storage[sizeof(CKept)];
  static CKept* kept = new (storage) CKept();
  return *kept;
}

// When the library is unloaded (or the process ends) the kept blocks and
// the lists noting them go back to the allocator: a host that loads and
// unloads the library would otherwise lose up to kMaxKeptBytes at every
// unload. Blocks given back after that are freed at once.
struct CKeptRelease {
  ~CKeptRelease() {
    CKept& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    for (auto& entry : kept.bySize) {
      for (void* block : entry.blocks) std::free(block);
    }
    std::vector<CSizeList>().swap(kept.bySize);
    kept.bytes = 0;
    kept.closed = true;
  }
};
CKeptRelease g_keptRelease;

// The list of kept blocks of `size`; null when none of that size was ever
// kept. The lock is held.
CSizeList* KeptOfSize(CKept& kept, size_t size) {
  for (CSizeList& list : kept.bySize) {
    if (list.size == size) return &list;
  }
  return nullptr;
}

}  // namespace

void* CXmlBlockRecycler::Take(size_t size) {
  if (kKeepsBlocks && size >= kMinKeptSize) {
    CKept& kept = Kept();
    std::vector<void*> idle;  // freed after the lock
    void* block = nullptr;
    {
      std::lock_guard<std::mutex> lock(kept.mutex);
      if (CSizeList* list = KeptOfSize(kept, size)) {
        if (!list->blocks.empty()) {
          block = list->blocks.back();
          list->blocks.pop_back();
          kept.bytes -= size;
        }
        list->low = std::min(list->low, list->blocks.size());
        if (++list->takes >= kTakesPerLook) {
          const auto idleEnd = list->blocks.begin() + static_cast<std::ptrdiff_t>(list->low);
          try {
            idle.assign(list->blocks.begin(), idleEnd);
            list->blocks.erase(list->blocks.begin(), idleEnd);
            kept.bytes -= idle.size() * size;
          } catch (...) {
            // No room to note them: they stay for another look.
            idle.clear();
          }
          list->takes = 0;
          list->low = list->blocks.size();
        }
      }
    }
    for (void* gone : idle) std::free(gone);
    if (block) return block;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  return block;
}

void CXmlBlockRecycler::Give(void* block, size_t size) noexcept {
  if (!block) return;
  if (kKeepsBlocks && size >= kMinKeptSize) {
    CKept& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.closed && kept.bytes + size <= kMaxKeptBytes) {
      try {
        CSizeList* list = KeptOfSize(kept, size);
        if (!list) {
          list = &kept.bySize.emplace_back();
          list->size = size;
        }
        list->blocks.push_back(block);
        kept.bytes += size;
        return;
      } catch (...) {
        // No room to note it: it is freed.
      }
    }
  }
  std::free(block);
}

void* CXmlBlockRecycler::TakeUnsized(size_t size) {
  if (size > static_cast<size_t>(-1) - kSizeRoom) throw std::bad_alloc();
  auto* block = static_cast<char*>(Take(size + kSizeRoom));
  *reinterpret_cast<size_t*>(block) = size + kSizeRoom;
  return block + kSizeRoom;
}

void CXmlBlockRecycler::GiveUnsized(void* block) noexcept {
  if (!block) return;
  char* start = static_cast<char*>(block) - kSizeRoom;
  Give(start, *reinterpret_cast<size_t*>(start));
}

size_t CXmlBlockRecycler::KeptBytes() {
  CKept& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  return kept.bytes;
}

bool CXmlBlockRecycler::KeepsBlocks() { return kKeepsBlocks; }
