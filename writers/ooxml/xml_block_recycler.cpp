#include "writers/ooxml/xml_block_recycler.h"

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
struct CKept {
  std::mutex mutex;
  std::vector<std::pair<size_t, std::vector<void*>>> bySize;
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
      for (void* block : entry.second) std::free(block);
    }
    std::vector<std::pair<size_t, std::vector<void*>>>().swap(kept.bySize);
    kept.bytes = 0;
    kept.closed = true;
  }
};
CKeptRelease g_keptRelease;

// The list of kept blocks of `size`; null when none of that size was ever
// kept. The lock is held.
std::vector<void*>* KeptOfSize(CKept& kept, size_t size) {
  for (auto& [blockSize, blocks] : kept.bySize) {
    if (blockSize == size) return &blocks;
  }
  return nullptr;
}

}  // namespace

void* CXmlBlockRecycler::Take(size_t size) {
  if (kKeepsBlocks && size >= kMinKeptSize) {
    CKept& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (std::vector<void*>* blocks = KeptOfSize(kept, size); blocks && !blocks->empty()) {
      void* block = blocks->back();
      blocks->pop_back();
      kept.bytes -= size;
      return block;
    }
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
        std::vector<void*>* blocks = KeptOfSize(kept, size);
        if (!blocks) blocks = &kept.bySize.emplace_back(size, std::vector<void*>()).second;
        blocks->push_back(block);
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
