/*
 * Reads and writes a sprm list behind a one-byte count, which Write fills in last.
 */
#include "writers/office97/doc/sprm/chpx.h"

#include "writers/office97/officeart/format_error.h"

namespace doc97 {

void CChpx::Read(const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  uint8_t count = 0;
  stream->Read(&count, 1);
  cb = count;
  grpprl = ReadGrpprl(stream, cb);
}

void CChpx::Write(const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  // The count is one byte, so 255 is its ceiling.
  if (GrpprlBytes(grpprl) > 0xFF) throw ppt97::CFormatError(stream->Tell());
  IBinaryStream& s = *stream;
  cb = 0xFF;
  const int64_t start = s.Tell();
  s.Write(&cb, 1);
  WriteRawSprms(stream, grpprl);
  const int64_t end = s.Tell();
  // One sprm with a one-byte operand: end - start is 4, so cb becomes 3.
  cb = static_cast<uint8_t>(end - start - 1);
  s.Seek(start, kBinarySeekStart);
  s.Write(&cb, 1);
  s.Seek(end, kBinarySeekStart);
}

}  // namespace doc97
