#pragma once

// CFfn: one font record of the font table, without its count byte (which
// the string table reads and writes): 39 fixed bytes, then the font name
// and, when the record has room left, the alternate name, each a
// zero-terminated UTF-16 string.

#include <array>
#include <cstdint>
#include <string>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

inline constexpr uint32_t kFfnFixedBytes = 39;

struct CFfn {
  uint8_t flags = 0;
  uint16_t wWeight = 0;
  uint8_t chs = 0;
  uint8_t ixchSzAlt = 0;
  std::array<uint8_t, 10> panose{};
  std::array<uint8_t, 24> fs{};
  // One UTF-16 unit per character as read; characters above U+FFFF (from
  // the writer) are written as surrogate pairs.
  std::wstring xszFfn;
  std::wstring xszAlt;
};

// Reads the record of `length` bytes at the position; the alternate name
// only while bytes of the length remain after the name.
void ReadFfn(CFfn& ffn, const Stream& stream, uint32_t length);
// The fixed part, the name and its 0 unit, and the alternate name with its
// 0 unit when it is not empty.
void WriteFfn(const CFfn& ffn, const Stream& stream);

// Writes `text` as UTF-16 units (surrogate pairs above U+FFFF) and a 0 unit.
void WriteXsz(IBinaryStream& stream, const std::wstring& text);

}  // namespace doc97
