#pragma once

// CPdfListIterator: the two-way cursor of CPdfList. It copies the list's
// range and holds no reference to the list, which must outlive it and stay
// unchanged meanwhile. Its private id (the list flavour's) hands out the
// address of its place, through which another cursor of the same flavour
// compares with it or takes its place.

#include <cstdint>
#include <new>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"

// The two kinds of list: plain 64-bit values, and interfaces the list owns
// (GetCurrent adds a reference to the one it hands out).
enum class PdfListFlavour { kValues, kOwnedInterfaces };

inline constexpr PdfInterfaceId kPdfValueListId = {
    0x41A288D7, 0xB0C3, 0x4631, {0x8B, 0x66, 0x80, 0x80, 0xE5, 0x71, 0x8C, 0x90}};
inline constexpr PdfInterfaceId kPdfInterfaceListId = {
    0xDDD46AE0, 0xE44A, 0x47F9, {0xB9, 0x80, 0xF4, 0x19, 0x8F, 0xCB, 0xC1, 0x2B}};

template <PdfListFlavour Flavour>
constexpr const PdfInterfaceId& PdfListId() {
  return Flavour == PdfListFlavour::kValues ? kPdfValueListId : kPdfInterfaceListId;
}

template <PdfListFlavour Flavour>
class CPdfListIterator final : public CPdfRefCounted<IPdfListIterator> {
 public:
  // Where a cursor stands within its range.
  struct Place {
    bool started = false;
    const uint64_t* begin = nullptr;
    const uint64_t* end = nullptr;
    const uint64_t* at = nullptr;
  };

  explicit CPdfListIterator(const Place& place) : place_(place) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == PdfListId<Flavour>())) return false;
    if (out) *out = &place_;
    return true;
  }

  bool MoveNext() override {
    if (!place_.started) {
      place_.started = true;
      place_.at = place_.begin;
      return place_.at != place_.end;
    }
    if (place_.at == place_.end) return false;
    ++place_.at;
    return place_.at != place_.end;
  }

  bool MovePrevious() override {
    if (!place_.started || place_.at == place_.begin) {
      place_.started = false;
      place_.at = place_.end;
      return false;
    }
    --place_.at;
    return true;
  }

  uint64_t GetCurrent() override {
    if (!place_.started || place_.at == place_.end) return 0;
    const uint64_t item = *place_.at;
    if constexpr (Flavour == PdfListFlavour::kOwnedInterfaces) {
      if (item) PdfListObject<IPdfUnknown>(item)->AddRef();
    }
    return item;
  }

  bool IsSamePosition(IPdfListIterator* other) override {
    const Place* theirs = PlaceOf(other);
    return theirs && theirs->begin == place_.begin && theirs->started == place_.started && theirs->at == place_.at;
  }

  bool SetPosition(IPdfListIterator* other) override {
    const Place* theirs = PlaceOf(other);
    if (!theirs) return false;
    place_ = *theirs;
    return true;
  }

  IPdfListIterator* Clone() override { return new (std::nothrow) CPdfListIterator(place_); }

 private:
  ~CPdfListIterator() override = default;

  static const Place* PlaceOf(IPdfListIterator* other) {
    void* place = nullptr;
    if (!other || !other->QueryInterface(PdfListId<Flavour>(), &place) || !place) return nullptr;
    return static_cast<const Place*>(place);
  }

  Place place_;
};
