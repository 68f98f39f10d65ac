#pragma once

// CBiffRow: one row: index, the columns of its cells, height in twips and the flag bytes 12 and 13 (byte 13 always has bit 0 set).

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffRow final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0208;
  CBiffRow() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 20; }
  bool IsRaw() const override { return false; }

  uint16_t rw = 0;
  uint16_t colMic = 0;
  uint16_t colMac = 0;
  uint16_t miyRw = 0;
  uint16_t reserved = 0;
  uint16_t unused = 0;
  uint8_t flags = 0;
  uint8_t flagsHigh = 1;
  uint16_t ixfeAndFlags = 0;
};

}  // namespace xls97
