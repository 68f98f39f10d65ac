#pragma once

// CTextPositionList: the library's mutable list of positions
// (IPdfTextPositionList), which the finder hands to the paragraphs' range
// edits as their range collection. Each element holds one reference. Its
// enumerators hold the list and an index, so they stay usable while the
// list changes; they recognise each other by a private id.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_finder.h"

// Private id of the list's enumerators: QueryInterface writes the
// enumerator's CTextPositionListPlace.
inline constexpr PdfInterfaceId kTextPositionListEnumeratorId = {
    0x71C3A9E2, 0x4B0D, 0x4F58, {0x8A, 0x16, 0x2E, 0x95, 0xD4, 0x07, 0xBB, 0x3C}};

class CTextPositionList;

// Where an enumerator stands: its list and the element index (-1 before
// the first, the count after the last).
struct CTextPositionListPlace {
  CTextPositionList* list = nullptr;
  int64_t index = -1;
};

class CTextPositionList final : public CPdfRefCounted<IPdfTextPositionList> {
 public:
  // A new empty list (count 1); null when memory runs out.
  static CTextPositionList* Create() noexcept;

  bool IsEmpty() override;
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override;
  bool Clear() override;
  bool SetAt(IPdfTextEnumerator* at, IPdfUnknown* item) override;
  IPdfTextEnumerator* InsertAt(IPdfTextEnumerator* at, IPdfUnknown* item) override;
  IPdfTextEnumerator* RemoveAt(IPdfTextEnumerator* at) override;

  // Appends the item with one reference of its own; false when memory
  // runs out.
  bool Append(IPdfUnknown* item);
  const std::vector<IPdfUnknown*>& Items() const { return items_; }

 private:
  CTextPositionList() = default;
  ~CTextPositionList() override;
  // The place of one of this list's enumerators; false for any other.
  bool PlaceOf(IPdfTextEnumerator* at, int64_t* index);

  std::vector<IPdfUnknown*> items_;
};
