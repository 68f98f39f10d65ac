/*
 * Loads and stores a structure as lcb uninterpreted bytes; without a stream the block stays as it
 * is.
 */
#include "writers/office97/doc/tables/byte_block.h"

#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void ReadByteBlock(CByteBlock& block, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  block.bytes = ppt97::ReadBytes(*stream, lcb);
}

void WriteByteBlock(CByteBlock& block, const Stream& stream) {
  if (stream) WriteBytes(*stream, block.bytes);
}

}  // namespace doc97
