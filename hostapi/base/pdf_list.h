#pragma once

// CPdfList: the library's read-only list (IPdfList) of 64-bit items, in two
// flavours: plain values, or interfaces the list owns and releases when it
// is destroyed.

#include <cstdint>
#include <new>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"
#include "hostapi/base/pdf_list_iterator.h"

template <PdfListFlavour Flavour>
class CPdfList final : public CPdfRefCounted<IPdfList> {
 public:
  // Takes the items over (for interfaces: one reference each).
  explicit CPdfList(std::vector<uint64_t> items) : items_(std::move(items)) {}

  bool QueryInterface(const PdfInterfaceId& id, void**) override { return id == PdfListId<Flavour>(); }
  bool IsEmpty() override { return items_.empty(); }
  IPdfListIterator* GetEnumerator() override { return NewIterator(false); }
  IPdfListIterator* GetReverseEnumerator() override { return NewIterator(true); }
  uint64_t GetCount() override { return items_.size(); }

 private:
  ~CPdfList() override {
    if constexpr (Flavour == PdfListFlavour::kOwnedInterfaces) {
      for (uint64_t item : items_) {
        if (item) PdfListObject<IPdfUnknown>(item)->Release();
      }
    }
  }

  IPdfListIterator* NewIterator(bool started) {
    typename CPdfListIterator<Flavour>::Place place;
    place.started = started;
    place.begin = items_.data();
    place.end = items_.data() + items_.size();
    place.at = place.end;
    return new (std::nothrow) CPdfListIterator<Flavour>(place);
  }

  std::vector<uint64_t> items_;
};

// The item of an interface for a list of objects.
inline uint64_t PdfListItem(IPdfUnknown* object) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)); }

// The interfaces a host's (or the library's) list hands out, in order, each
// with the reference GetCurrent added; empty for a null list. At most
// `limit` items are taken.
std::vector<IPdfUnknown*> GatherListObjects(IPdfList* list, uint64_t limit);
