/*
 * Reads and writes a paragraph exception whose size byte counts 16-bit units, so the parity of the
 * body length decides between one size byte and two.
 */
#include "writers/office97/doc/sprm/papx_in_fkp.h"

#include <vector>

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
    // The body less the 2 bytes of istd: cb 5 means 9 bytes, 7 of them sprms.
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
  // 510 is 2 * 255, the most the second size byte can express.
  if (2 + GrpprlBytes(grpprl) > 510) throw ppt97::CFormatError(stream->Tell());
  IBinaryStream& s = *stream;
  cb = 0;
  const int64_t start = s.Tell();
  s.Write(&cb, 1);
  // The style and the sprms, each its code and operand.
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(istd), static_cast<uint8_t>(istd >> 8)};
  for (const RawSprm& sprm : grpprl) {
    bytes.push_back(static_cast<uint8_t>(sprm.code));
    bytes.push_back(static_cast<uint8_t>(sprm.code >> 8));
    bytes.insert(bytes.end(), sprm.operand.begin(), sprm.operand.end());
  }
  const size_t length = bytes.size();
  int64_t patch = start;
  if (length % 2 == 0) {
    // An even body keeps the first size byte at 0 and has its size patched into this second one.
    patch = s.Tell();
    s.Write(&cb, 1);
  }
  s.Write(bytes.data(), static_cast<int64_t>(length));
  const int64_t end = s.Tell();
  // A body of 8 stores 4; a body of 7 plus its size byte spans 8 and stores 4 too.
  cb = static_cast<uint8_t>(length % 2 == 0 ? length / 2 : (end - start) / 2);
  s.Seek(patch, kBinarySeekStart);
  s.Write(&cb, 1);
  s.Seek(end, kBinarySeekStart);
}

}  // namespace doc97
