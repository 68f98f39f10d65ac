/*
 * Declares a typed record that holds the sheet ids as a list, filled by ParseFrom and packed by
 * Write.
 */
#pragma once

// CBiffTabId: the sheet ids in tab order (RRTabId).

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffTabId final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x013D;
  CBiffTabId() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  // Write produces 4 + 2 * ids.size() bytes, so there is no fixed size to give.
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  std::vector<uint16_t> ids;
};

}  // namespace xls97
