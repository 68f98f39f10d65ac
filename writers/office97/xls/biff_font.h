/*
 * Declares the font record of the style table, whose fields keep their stored values without
 * conversion.
 */
#pragma once

// CBiffFont: one font of the font table.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffFont final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x0031;
  CBiffFont() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }

  // In twentieths of a point: 200 is 10 points.
  uint16_t dyHeight = 0;
  uint16_t grbit = 0;
  uint16_t icv = 0;
  // The weight: 400 is normal, 700 is bold.
  uint16_t bls = 0;
  uint16_t sss = 0;
  uint8_t uls = 0;
  uint8_t bFamily = 0;
  uint8_t bCharSet = 0;
  uint8_t reserved = 0;
  // Its cch is stored in one byte, so a name has at most 255 characters.
  ShortXLUnicodeString fontName;
};

}  // namespace xls97
