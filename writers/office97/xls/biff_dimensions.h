#pragma once

// CBiffDimensions: the used range of a sheet: rows rwMic to rwMac - 1, columns colMic to colMac - 1.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffDimensions final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0200;
  CBiffDimensions() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  uint32_t rwMic = 0;
  uint32_t rwMac = 0;
  uint16_t colMic = 0;
  uint16_t colMac = 0;
  uint16_t reserved = 0;
};

}  // namespace xls97
