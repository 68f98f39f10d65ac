/*
 * Moves one font record between a stream and a CFfn field by field, in the same order both ways
 * and from the stream's current position. A null stream makes both directions do nothing.
 */
#include "writers/office97/doc/tables/ffn.h"

#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void WriteXsz(IBinaryStream& stream, const std::wstring& text) {
  for (uint16_t unit : ppt97::ToUtf16Units(text)) WriteU16(stream, unit);
  WriteU16(stream, 0);
}

void ReadFfn(CFfn& ffn, const Stream& stream, uint32_t length) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  ffn.flags = ReadU8(s);
  ffn.wWeight = ReadU16(s);
  ffn.chs = ReadU8(s);
  ffn.ixchSzAlt = ReadU8(s);
  s.Read(ffn.panose.data(), static_cast<int64_t>(ffn.panose.size()));
  s.Read(ffn.fs.data(), static_cast<int64_t>(ffn.fs.size()));
  ffn.xszFfn = ppt97::ReadXsz(stream);
  // The bytes used so far decide whether a second string follows. A length of 60 with a
  // 5-character name uses 39 + 12 = 51 bytes, so 9 remain and the alternate name is read.
  if (s.Tell() - start < static_cast<int64_t>(length)) ffn.xszAlt = ppt97::ReadXsz(stream);
}

void WriteFfn(const CFfn& ffn, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  WriteU8(s, ffn.flags);
  WriteU16(s, ffn.wWeight);
  WriteU8(s, ffn.chs);
  WriteU8(s, ffn.ixchSzAlt);
  s.Write(ffn.panose.data(), static_cast<int64_t>(ffn.panose.size()));
  s.Write(ffn.fs.data(), static_cast<int64_t>(ffn.fs.size()));
  WriteXsz(s, ffn.xszFfn);
  if (!ffn.xszAlt.empty()) WriteXsz(s, ffn.xszAlt);
}

}  // namespace doc97
