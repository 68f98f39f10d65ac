#pragma once

// CBiffSst: the shared-string table. Every AddString adds one entry (equal
// texts are not merged). Written as the SST record and as many Continue
// records as the strings need: no record holds more than 8223 data bytes,
// a string's header is never split, its characters split only between
// 16-bit characters (the next record then starts with the byte 0x01) and
// its formatting runs only between runs. No strings: the record with both
// counts 0.

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffSst final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x00FC;
  static constexpr uint16_t kContinueId = 0x003C;
  static constexpr size_t kMaxPiece = 8223;
  CBiffSst() : CBiffRecord(kId) {}
  bool Read(IBinaryStream*) override { return true; }
  // The two counts; the stored table's strings, if any, are not kept.
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override;
  bool IsRaw() const override { return false; }

  // The record bodies Write writes: the SST's first, then the Continues'.
  std::vector<std::vector<uint8_t>> Pieces() const;

  uint32_t cstTotal = 0;
  uint32_t cstUnique = 0;
  std::vector<XLUnicodeRichExtendedString> strings;
};

// Appends a copy of `string`, counts it in both counts and returns its
// position.
uint32_t AddString(CBiffSst& sst, const XLUnicodeRichExtendedString& string);

}  // namespace xls97
