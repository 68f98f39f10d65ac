#pragma once

// The library's implementation of the object convention: a 64-bit atomic
// reference count placed after the table pointers of the implemented
// interfaces, starting at 1; the last Release deletes the object through its
// deleting destructor. QueryInterface answers false for every id unless the
// class overrides it.

#include <atomic>
#include <cstdint>

#include "api/public/pdf_unknown.h"

template <class... Interfaces>
class CPdfRefCounted : public Interfaces... {
 public:
  CPdfRefCounted() = default;
  CPdfRefCounted(const CPdfRefCounted&) = delete;
  CPdfRefCounted& operator=(const CPdfRefCounted&) = delete;

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
  int64_t Release() override {
    int64_t count = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
  }

 protected:
  ~CPdfRefCounted() override = default;

 private:
  std::atomic<int64_t> refCount_{1};
};
