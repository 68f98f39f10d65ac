/*
 * Declares the record that gives a run of columns one width, default format and set of flags.
 */
#pragma once

// CBiffColInfo: the width of a column range, in 1/256 of a character.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffColInfo final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x007D;
  CBiffColInfo() : CBiffRecord(kId) {}
  // Leaves the stream alone; ParseFrom fills the fields.
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  // Zero-based, with both ends included: columns B to D are 1 and 3.
  uint16_t colFirst = 0;
  uint16_t colLast = 0;
  // A width of ten characters is 2560.
  uint16_t coldx = 0;
  uint16_t ixfe = 0;
  uint16_t flags = 0;
  uint16_t reserved = 0;
};

}  // namespace xls97
