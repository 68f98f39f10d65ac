#pragma once

// CBiffXf: one cell or style format (XF), kept as its 20 data bytes: ifnt at 0, ifmt at 2, flags at 4 (bit 2 fStyle), alignment at 6, then indent, borders, colours and fill.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffXf final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x00E0;
  CBiffXf() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  std::vector<uint8_t> bytes = std::vector<uint8_t>(20, 0);
  uint16_t Ifnt() const { return static_cast<uint16_t>(GetU16Of(0)); }
  uint16_t Ifmt() const { return static_cast<uint16_t>(GetU16Of(2)); }

 private:
  uint32_t GetU16Of(size_t at) const { return at + 1 < bytes.size() ? uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 : 0; }
};

}  // namespace xls97
