#pragma once

// CBiffLabelSst: a text cell: row, column, XF and the index of its shared string.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffLabelSst final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x00FD;
  CBiffLabelSst() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 14; }
  bool IsRaw() const override { return false; }

  uint16_t rw = 0;
  uint16_t col = 0;
  uint16_t ixfe = 0;
  uint32_t isst = 0;
};

}  // namespace xls97
