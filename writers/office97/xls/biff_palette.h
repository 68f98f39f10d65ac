#pragma once

// CBiffPalette: the 56 custom colours (red, green, blue, 0); no record while it holds none.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffPalette final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0092;
  CBiffPalette() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  uint16_t ccv = 56;
  std::vector<uint32_t> colors;
};

}  // namespace xls97
