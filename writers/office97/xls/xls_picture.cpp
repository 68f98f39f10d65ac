/*
 * Takes one picture's anchor, size and image bytes from the exporter; each setter replaces what it
 * set before.
 */
#include "writers/office97/xls/xls_picture.h"

#include <cstdlib>

#include "api/binary_stream.h"

namespace xls97 {

void CXlsPicture::SetAnchor(uint64_t anchorRow, uint64_t anchorColumn, int32_t x, int32_t y) {
  row = anchorRow;
  column = anchorColumn;
  offsetX = x > 0 ? x : 0;
  offsetY = y > 0 ? y : 0;
}

void CXlsPicture::SetBounds(const LayoutRect& bounds) {
  // Widened to 64 bits before subtracting, so corners far apart do not overflow; swapped corners
  // give the same size.
  width = std::llabs(int64_t{bounds.x2} - bounds.x1);
  height = std::llabs(int64_t{bounds.y2} - bounds.y1);
}

void CXlsPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) {
  bytes.clear();
  if (!stream) return;
  const int64_t size = stream->GetSize();
  if (size <= 0 || size > kMaxBytes) return;
  std::vector<uint8_t> read(static_cast<size_t>(size));
  stream->Seek(0, kBinarySeekStart);
  // The bytes are stored only after a whole read, so a short one leaves them empty.
  if (stream->Read(read.data(), size) != size) return;
  bytes = std::move(read);
}

}  // namespace xls97
