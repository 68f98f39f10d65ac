#pragma once

// CBiffDbCell: the offsets of a row block (DBCell): back to its first Row record, and from each row's first cell to the next.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffDbCell final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x00D7;
  CBiffDbCell() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  uint32_t dbRtrw = 0;
  std::vector<uint16_t> rgdb;
};

}  // namespace xls97
