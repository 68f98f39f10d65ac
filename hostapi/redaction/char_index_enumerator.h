#pragma once

// CCharIndexEnumerator: a two-way cursor over the indices of a
// CCharIndexSet. Its private id hands out the address of its cursor, so
// that cursors of the library can compare and take each other's place.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"

inline constexpr PdfInterfaceId kCharIndexCursorId = {
    0x45475E2D, 0x9CF7, 0x4AFD, {0x84, 0xFB, 0x6E, 0xF8, 0x3F, 0xEB, 0x31, 0x6C}};

class CCharIndexEnumerator final : public CPdfRefCounted<IPdfListIterator> {
 public:
  // A cursor over [begin, end) standing at `cursor`; `started` false means
  // before the first index.
  CCharIndexEnumerator(const uint32_t* begin, const uint32_t* end, const uint32_t* cursor, bool started)
      : begin_(begin), end_(end), cursor_(cursor), started_(started) {}

  // Answers the private id with the address of the cursor field.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  uint64_t GetCurrent() override;
  bool IsSamePosition(IPdfListIterator* other) override;
  bool SetPosition(IPdfListIterator* other) override;
  IPdfListIterator* Clone() override;

 private:
  ~CCharIndexEnumerator() override = default;
  const uint32_t* begin_;
  const uint32_t* end_;
  const uint32_t* cursor_;
  bool started_;
};
