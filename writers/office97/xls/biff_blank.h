/*
 * Declares the record of a formatted cell without a value, filled from a generic record by
 * ParseFrom.
 */
#pragma once

// CBiffBlank: an empty cell that carries a format.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffBlank final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0201;
  CBiffBlank() : CBiffRecord(kId) {}
  // Takes nothing from the stream, as the fields come from ParseFrom.
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  // Four bytes of id and length, then three 16-bit fields.
  uint32_t GetWrittenSize() const override { return 10; }
  bool IsRaw() const override { return false; }

  uint16_t rw = 0;
  uint16_t col = 0;
  uint16_t ixfe = 0;
};

}  // namespace xls97
