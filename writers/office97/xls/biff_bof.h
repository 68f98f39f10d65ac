#pragma once

// CBiffBof: the start of a substream, read and written as its 16 data
// bytes (vers, dt, rupBuild, rupYear, bfh, sfo).

#include <array>
#include <cstdint>

#include "writers/office97/xls/biff_record.h"

namespace xls97 {

class CBiffBof final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0809;
  // Bit 3 of bfh.
  static constexpr uint32_t kWinAny = 0x08;
  CBiffBof() : CBiffRecord(kId) {}
  // The 20 bytes of header and data; false when fewer arrive.
  bool Read(IBinaryStream* stream) override;
  void Write(IBinaryStream* stream) override;
  bool IsRaw() const override { return false; }

  uint16_t Dt() const { return static_cast<uint16_t>(bytes[2] | bytes[3] << 8); }
  uint32_t Bfh() const;
  void SetBfh(uint32_t value);

  std::array<uint8_t, 16> bytes{};
};

}  // namespace xls97
