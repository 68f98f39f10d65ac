#include "writers/office97/doc/sprm/papx_in_fkp.h"

#include "api/byte_vector_stream.h"
#include "writers/office97/officeart/format_error.h"

namespace doc97 {

void CPapxInFkp::Read(const std::shared_ptr<IBinaryStream>& stream, const std::shared_ptr<IBinaryStream>& data) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  uint8_t size = 0;
  s.Read(&size, 1);
  cb = size;
  uint32_t bytes;
  if (cb != 0) {
    bytes = 2u * cb - 3u;
  } else {
    uint8_t second = 0;
    s.Read(&second, 1);
    bytes = 2u * second - 2u;
  }
  uint8_t b[2] = {};
  s.Read(b, 2);
  istd = static_cast<uint16_t>(b[0] | (b[1] << 8));
  grpprl = ReadPapxGrpprl(stream, bytes, data);
}

void CPapxInFkp::Write(const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  if (2 + GrpprlBytes(grpprl) > 510) throw ppt97::CFormatError(stream->Tell());
  IBinaryStream& s = *stream;
  cb = 0;
  const int64_t start = s.Tell();
  s.Write(&cb, 1);
  auto body = std::make_shared<CByteVectorStream>(uint32_t{0});
  const uint8_t style[2] = {static_cast<uint8_t>(istd), static_cast<uint8_t>(istd >> 8)};
  body->Write(style, 2);
  WriteRawSprms(body, grpprl);
  const std::vector<uint8_t> bytes = ReadWrittenBytes(*body);
  const size_t length = bytes.size();
  int64_t patch = start;
  if (length % 2 == 0) {
    patch = s.Tell();
    s.Write(&cb, 1);
  }
  s.Write(bytes.data(), static_cast<int64_t>(length));
  const int64_t end = s.Tell();
  cb = static_cast<uint8_t>(length % 2 == 0 ? length / 2 : (end - start) / 2);
  s.Seek(patch, kBinarySeekStart);
  s.Write(&cb, 1);
  s.Seek(end, kBinarySeekStart);
}

}  // namespace doc97
