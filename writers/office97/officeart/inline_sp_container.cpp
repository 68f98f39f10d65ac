/*
 * Handles a shape container and then its picture store blocks, in the same order both ways; with
 * no stored count, the reader relies on IsBStoreFileBlockType to tell which records belong.
 */
#include "writers/office97/officeart/inline_sp_container.h"

#include "writers/office97/officeart/dgg_container.h"

namespace officeart {

void ReadSpContainer(CInlineSpContainerData& record, const Stream& stream) {
  if (!stream) return;
  ReadSpContainerRecord(record.shape, stream);
  ReadRecordList(stream, record.fileBlocks, IsBStoreFileBlockType, ReadBStoreFileBlock);
}

void WriteSpContainer(CInlineSpContainerData& record, const Stream& stream) {
  if (!stream) return;
  WriteSpContainerRecord(record.shape, stream);
  WriteRecordList(stream, record.fileBlocks, WriteBStoreFileBlock);
}

}  // namespace officeart
