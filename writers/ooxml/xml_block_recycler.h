#pragma once

// CXmlBlockRecycler: keeps the large blocks that XML documents let go (the
// blocks of their node pools, the documents themselves with their first
// pool, their order-key tables) for the next document to take, up to
// kMaxKeptBytes in all. A conversion builds each page's document on one
// thread and lets it go on another, page after page: without the blocks
// kept, every new document takes fresh memory from an allocator that has
// handed the last page's back to the system, and faults each of its pages
// in again. Blocks under kMinKeptSize go to the allocator as usual, and so
// does every block in a build that checks memory use (the address
// sanitiser), which must see each block go. When the library is unloaded
// (or the process ends) the kept blocks are freed.

#include <cstddef>
#include <new>

class CXmlBlockRecycler {
 public:
  static constexpr size_t kMaxKeptBytes = size_t{32} << 20;
  static constexpr size_t kMinKeptSize = size_t{16} << 10;

  // A block of `size` bytes, a kept one when there is one of that size;
  // throws std::bad_alloc when there is no memory.
  static void* Take(size_t size);
  // Gives back a block Take gave for `size`: kept while there is room,
  // else freed.
  static void Give(void* block, size_t size) noexcept;
  // The same for callers that know no size (the XML library's pools): the
  // size is kept in front of the block.
  static void* TakeUnsized(size_t size);
  static void GiveUnsized(void* block) noexcept;
  // The bytes kept now.
  static size_t KeptBytes();
  // False in a build that checks memory use, which keeps no block.
  static bool KeepsBlocks();
};

// A standard allocator over the recycler, for the tables of a document.
template <class T>
struct CXmlBlockAllocator {
  using value_type = T;
  CXmlBlockAllocator() = default;
  template <class U>
  CXmlBlockAllocator(const CXmlBlockAllocator<U>&) noexcept {}
  T* allocate(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(CXmlBlockRecycler::Take(count * sizeof(T)));
  }
  void deallocate(T* block, size_t count) noexcept { CXmlBlockRecycler::Give(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const CXmlBlockAllocator<U>&) const noexcept {
    return true;
  }
};
