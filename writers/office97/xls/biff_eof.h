/*
 * Declares the end marker of a substream, which carries nothing but its id, so parsing has no
 * effect.
 */
#pragma once

// CBiffEof: the end of a substream (no data).

#include <cstdint>
#include <vector>

#include "writers/office97/xls/biff_record.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

class CBiffEof final : public CBiffRecord {
 public:
  static constexpr uint16_t kId = 0x000A;
  CBiffEof() : CBiffRecord(kId) {}
  // Succeeds without touching the stream, even a null one.
  bool Read(IBinaryStream*) override { return true; }
  void ParseFrom(const CBiffRecord& generic) override;
  void Write(IBinaryStream* stream) override;
  uint32_t GetWrittenSize() const override { return 0; }
  bool IsRaw() const override { return false; }


};

}  // namespace xls97
