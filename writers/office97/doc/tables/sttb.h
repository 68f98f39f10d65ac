#pragma once

// CSttb<E>: a string table of elements E. An extended table (fExtend
// 0xFFFF) counts its element lengths in 16-bit units; a plain one counts
// them in one byte. cData is 16-bit (or 32-bit when the 16-bit count is
// 0xFFFF), and each element may be followed by cbExtra bytes of extra data.
// Two function objects read and write one element; the default ones are
// the codecs of E's kind (strings, font records, factoid records, SDT
// bookmark records).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "writers/office97/doc/tables/ffn.h"
#include "writers/office97/doc/tables/sdt_bookmark.h"
#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

inline constexpr uint16_t kSttbExtended = 0xFFFF;

struct SttbHeader {
  uint16_t fExtend = 0;
  uint32_t cData = 0;
  uint16_t cbExtra = 0;
  // The count prefix of the last element read or written.
  uint16_t cchLast = 0;
};

// What the element codecs see of their table.
struct CSttbState {
  SttbHeader header;
  // Strings only: set by reading, used by writing; a new table is plain.
  bool extended = false;
};

using FactoidInfo = std::array<uint8_t, 12>;

// Codecs. A read codec gets the element's byte length (its count prefix
// already read); a write codec writes the prefix itself.
std::wstring ReadSttbString(IBinaryStream& stream, uint32_t length, CSttbState& table);
// Plain strings longer than 255 UTF-8 bytes, and extended ones longer than
// 65535 units, are cut at the last whole character that fits.
void WriteSttbString(IBinaryStream& stream, const std::wstring& text, CSttbState& table);
CFfn ReadSttbFfn(IBinaryStream& stream, uint32_t length, CSttbState& table);
void WriteSttbFfn(IBinaryStream& stream, const CFfn& ffn, CSttbState& table);
// Lengths above 12 are refused with ppt97::CFormatError.
FactoidInfo ReadFactoidInfo(IBinaryStream& stream, uint32_t length, CSttbState& table);
void WriteFactoidInfo(IBinaryStream& stream, const FactoidInfo& record, CSttbState& table);
CSdtBookmark ReadSttbBkmkSdt(IBinaryStream& stream, uint32_t length, CSttbState& table);
void WriteSttbBkmkSdt(IBinaryStream& stream, const CSdtBookmark& record, CSttbState& table);

template <typename E>
struct SttbCodec;
template <>
struct SttbCodec<std::wstring> {
  static constexpr auto read = &ReadSttbString;
  static constexpr auto write = &WriteSttbString;
};
template <>
struct SttbCodec<CFfn> {
  static constexpr auto read = &ReadSttbFfn;
  static constexpr auto write = &WriteSttbFfn;
};
template <>
struct SttbCodec<FactoidInfo> {
  static constexpr auto read = &ReadFactoidInfo;
  static constexpr auto write = &WriteFactoidInfo;
};
template <>
struct SttbCodec<CSdtBookmark> {
  static constexpr auto read = &ReadSttbBkmkSdt;
  static constexpr auto write = &WriteSttbBkmkSdt;
};

template <typename E>
class CSttb : public CSttbState {
 public:
  using ReadElement = std::function<E(IBinaryStream&, uint32_t, CSttbState&)>;
  using WriteElement = std::function<void(IBinaryStream&, const E&, CSttbState&)>;

  CSttb() : readElement(SttbCodec<E>::read), writeElement(SttbCodec<E>::write) {}

  std::vector<E> elements;
  ReadElement readElement;
  WriteElement writeElement;
  std::vector<std::vector<uint8_t>> extraData;
};

namespace detail {
// Reads fExtend (when present), the count and cbExtra; refuses with
// ppt97::CFormatError a count that the bytes left cannot hold.
void ReadSttbHeader(CSttbState& table, IBinaryStream& stream);
// The element's byte length from its count prefix.
uint32_t ReadSttbElementLength(CSttbState& table, IBinaryStream& stream);
std::vector<uint8_t> ReadSttbExtra(CSttbState& table, IBinaryStream& stream);
void WriteSttbHeader(CSttbState& table, IBinaryStream& stream, size_t count);
}  // namespace detail

template <typename E>
void ReadSttb(CSttb<E>& table, const Stream& stream, uint32_t lcb) {
  if (lcb == 0 || !stream || !table.readElement) return;
  IBinaryStream& s = *stream;
  detail::ReadSttbHeader(table, s);
  if (static_cast<int32_t>(table.header.cData) < 1) return;
  table.elements.reserve(table.header.cData);
  for (uint32_t i = 0; i < table.header.cData; ++i) {
    const uint32_t length = detail::ReadSttbElementLength(table, s);
    table.elements.push_back(table.readElement(s, length, table));
    if (table.header.cbExtra != 0) table.extraData.push_back(detail::ReadSttbExtra(table, s));
  }
}

template <typename E>
void WriteSttb(CSttb<E>& table, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  detail::WriteSttbHeader(table, s, table.elements.size());
  for (size_t i = 0; i < table.elements.size(); ++i) {
    table.writeElement(s, table.elements[i], table);
    if (i < table.extraData.size()) WriteBytes(s, table.extraData[i]);
  }
}

// The reader and writer pairs the entries bind.
template <typename E>
void ReadSttbEntry(CSttb<E>& table, const Stream& stream, uint32_t lcb) {
  ReadSttb(table, stream, lcb);
}
template <typename E>
void WriteSttbEntry(CSttb<E>& table, const Stream& stream) {
  WriteSttb(table, stream);
}

using CSttbStrings = CSttb<std::wstring>;
using CSttbFfn = CSttb<CFfn>;
using CSttbFactoid = CSttb<FactoidInfo>;
using CSttbBkmkSdt = CSttb<CSdtBookmark>;

}  // namespace doc97
