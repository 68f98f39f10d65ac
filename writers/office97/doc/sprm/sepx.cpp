/*
 * Reads and writes a section's sprms behind a 16-bit byte count, which writing fills in last, once
 * the length is known.
 */
#include "writers/office97/doc/sprm/sepx.h"

#include "writers/office97/officeart/format_error.h"

namespace doc97 {

namespace {
void WriteU16(IBinaryStream& s, uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  s.Write(b, 2);
}
}  // namespace

void CSepx::Read(const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  uint8_t b[2] = {};
  stream->Read(b, 2);
  cb = static_cast<uint16_t>(b[0] | (b[1] << 8));
  grpprl = ReadGrpprl(stream, cb);
}

void CSepx::Write(const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  if (cb != 0 && GrpprlBytes(grpprl) > 0xFFFF) throw ppt97::CFormatError(stream->Tell());
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  WriteU16(s, cb);
  if (cb != 0) WriteRawSprms(stream, grpprl);
  const int64_t end = s.Tell();
  // The count's own 2 bytes are left out: a record from 100 to 112 gives cb = 10.
  cb = static_cast<uint16_t>(end - start - 2);
  s.Seek(start, kBinarySeekStart);
  WriteU16(s, cb);
  // The caller goes on after the record, not after its count.
  s.Seek(end, kBinarySeekStart);
}

}  // namespace doc97
