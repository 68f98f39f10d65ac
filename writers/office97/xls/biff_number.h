/*
 * Declares a typed cell record whose fields are filled by ParseFrom and packed by Write in the
 * order they are declared.
 */
#pragma once

// CBiffNumber: a number cell: row, column, XF and the value.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffNumber final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0203;
  CBiffNumber() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  // 4 header bytes, three 16-bit fields and an 8-byte double: 4 + 6 + 8 = 18.
  uint32_t GetWrittenSize() const override { return 18; }
  bool IsRaw() const override { return false; }

  uint16_t rw = 0;
  uint16_t col = 0;
  uint16_t ixfe = 0;
  double num = 0.0;
};

}  // namespace xls97
