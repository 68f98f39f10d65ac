/*
 * Declares a typed record whose count and ranges are filled by ParseFrom and packed by Write.
 */
#pragma once

// CBiffMergeCells: merged ranges, at most 1026 a record.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffMergeCells final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x00E5;
  CBiffMergeCells() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  // The size depends on ranges, hence the 0 kept for records without a fixed size.
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  struct Ref8 {
    uint16_t rwFirst = 0;
    uint16_t rwLast = 0;
    uint16_t colFirst = 0;
    uint16_t colLast = 0;
  };
  // A full record has 2 + 8 * 1026 = 8210 data bytes, within the 8224 that BIFF8 allows. Code that
  // fills ranges must keep to it.
  static constexpr size_t kMaxRanges = 1026;
  uint16_t cmcs = 0;
  std::vector<Ref8> ranges;
};

}  // namespace xls97
