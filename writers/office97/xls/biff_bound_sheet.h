#pragma once

// CBiffBoundSheet: a sheet's entry in the globals (BoundSheet8): the offset of its BOF, visibility, type and name.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffBoundSheet final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0085;
  CBiffBoundSheet() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  uint32_t lbPlyPos = 0;
  uint8_t hsState = 0;
  uint8_t dt = 0;
  ShortXLUnicodeString stName;
};

}  // namespace xls97
