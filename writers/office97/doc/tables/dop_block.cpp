/*
 * Copies the document properties as raw bytes. Both size checks precede the change to count, so a
 * refused lcb leaves the block unchanged, and writing caps count at the array size.
 */
#include "writers/office97/doc/tables/dop_block.h"

#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void ReadDop(CDopBlock& dop, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  if (lcb > kDopMaxBytes) throw ppt97::CFormatError(stream->Tell());
  ppt97::RequireBytes(*stream, lcb);
  dop.count = lcb;
  stream->Read(dop.bytes.data(), lcb);
}

void WriteDop(CDopBlock& dop, const Stream& stream) {
  if (!stream) return;
  const uint32_t count = dop.count < kDopMaxBytes ? dop.count : kDopMaxBytes;
  if (count != 0) stream->Write(dop.bytes.data(), count);
}

}  // namespace doc97
