// CPdfCombiner: the held objects, the encryption dictionary and the
// cross-reference stream at the end of the file, and the metadata stream.

#include <stdexcept>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/checked_operations.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/compression_helpers.h"
#include "pdf/writer/writer_errors.h"

namespace {

// Completes the combined file: SetMetadata adds an XML metadata stream, and WriteXRefStream writes
// the held objects, the encryption dictionary and the cross-reference stream. Both rely on
// xrefEntries_ being indexed by object number, so a new object takes the table's size as its
// number and its entry is appended before another number is taken. SetMetadata must run first,
// because it changes the catalog that WriteXRefStream writes out. AppendRow packs one entry into
// seven bytes for the final stream.
bool AppendRow(const ByteBufferHandle& rows, const CCombinerXRefEntry& entry) {
  // For type 2, offset is the number of the object stream and generation the index within it.
  // Types other than 'n' and 'o' are written as free.
  const uint8_t type = entry.type == 'n' ? 1 : entry.type == 'o' ? 2 : 0;
  const uint32_t offset = entry.type == 'f' ? 0 : entry.offset;
  // Fields are stored high byte first: an 'n' entry at offset 0x00012345 with generation 0 gives
  // 01 00 01 23 45 00 00.
  const uint8_t row[7] = {type,
                          static_cast<uint8_t>(offset >> 24),
                          static_cast<uint8_t>(offset >> 16),
                          static_cast<uint8_t>(offset >> 8),
                          static_cast<uint8_t>(offset),
                          static_cast<uint8_t>(entry.generation >> 8),
                          static_cast<uint8_t>(entry.generation)};
  return CByteBuffer::Append(rows, row, sizeof(row));
}

}  // namespace

void CPdfCombiner::WriteXRefStream(const ProgressFunction& progress) {
  // Numbering restarts at the table's size, so the entries appended below land at the index that
  // equals their number.
  nextObjectNumber_ = static_cast<uint32_t>(xrefEntries_.size());
  const uint64_t total = pendingObjects_.size();
  uint64_t done = 0;
  for (const auto& [number, object] : pendingObjects_) {
    if (progress && !progress(done, total)) ThrowWriterError(writer_errors::kUserSuspendOperations);
    ++done;
    // A held object must already have a row in the table, and number 0 is reserved for the free
    // list.
    if (number < 1 || static_cast<size_t>(number) >= xrefEntries_.size()) ThrowWriterError(writer_errors::kBadException);
    CCombinerXRefEntry& entry = xrefEntries_[static_cast<size_t>(number)];
    entry.type = 'n';
    CWriterObject written = object;
    entry.offset = RowOffset(writer_.WriteIndirectObject(static_cast<uint32_t>(number), 0, written));
  }

  const CWriterObject dictionary = MakeDictionaryChecked();
  SetItemChecked(dictionary, "Type", CWriterObject::NewName("XRef"));
  const CWriterObject widths = MakeArrayChecked();
  // The widths must match the row AppendRow builds: 1 byte of type, 4 of offset and 2 of
  // generation.
  for (int32_t width : {1, 4, 2}) ArrayAppendChecked(widths, MakeIntegerChecked(width));
  SetItemChecked(dictionary, "W", widths);
  const DocumentEncryptorHandle& encryptor = writer_.GetEncryptor();
  if (encryptor) {
    SetItemChecked(dictionary, "ID", encryptor->GetFileId().CloneDirect());
    SetItemChecked(dictionary, "Encrypt", MakeReferenceChecked(nextObjectNumber_, 0));
    CCombinerXRefEntry entry;
    entry.type = 'n';
    // The position is read before the object is written, as that is where it will start.
    entry.offset = RowOffset(writer_.GetPosition());
    xrefEntries_.push_back(entry);
    // Written raw because a reader needs this dictionary before it can decrypt anything.
    writer_.WriteIndirectObjectRaw(nextObjectNumber_, 0, encryptor->GetEncryptDictionary());
    ++nextObjectNumber_;
  }
  // The cross-reference stream lists itself. Nothing may be written between this point and
  // WriteXRefStreamAndEnd, or the recorded offset would be wrong.
  CCombinerXRefEntry self;
  self.type = 'n';
  self.offset = RowOffset(writer_.GetPosition());
  xrefEntries_.push_back(self);
  SetItemChecked(dictionary, "Size", MakeIntegerChecked(static_cast<uint64_t>(xrefEntries_.size())));

  const uint64_t capacity = 7 * static_cast<uint64_t>(xrefEntries_.size()) + 7;
  // The buffer holds 7 bytes per row and 7 spare, so 100 entries ask for 707. The limit also keeps
  // the cast to 32 bits from cutting the size.
  if (capacity > 0x7FFFFFFF) ThrowWriterError(writer_errors::kBadAllocation);
  const ByteBufferHandle rows = CByteBuffer::Create(static_cast<uint32_t>(capacity));
  if (!rows) ThrowWriterError(writer_errors::kBadAllocation);
  for (const CCombinerXRefEntry& entry : xrefEntries_) {
    if (!AppendRow(rows, entry)) ThrowWriterError(writer_errors::kBadAllocation);
  }
  ByteBufferHandle compressed;
  if (!DeflateBufferToBuffer(compressed, rows, -1) || !compressed) ThrowWriterError(writer_errors::kBadException);
  SetItemChecked(dictionary, "Filter", CWriterObject::NewName("FlateDecode"));
  SetItemChecked(dictionary, "Length", MakeIntegerChecked(CByteBuffer::GetSize(compressed)));
  SetItemChecked(dictionary, "Root", MakeReferenceChecked(1, 0));
  SetItemChecked(dictionary, "Info", MakeReferenceChecked(4, 0));
  writer_.WriteXRefStreamAndEnd(nextObjectNumber_, 0, dictionary, compressed);
  // The file is complete by now, so the callback's answer is ignored.
  if (progress) progress(total, total);
}

// Does nothing without data. The catalog must still be pending, since its Metadata entry is set at
// the end.
void CPdfCombiner::SetMetadata(const DataSourceHandle& data) {
  if (!data) return;
  if (!HasOutput() || broken_) ThrowWriterError(writer_errors::kBadException);
  const uint64_t offset = writer_.GetPosition();
  const uint32_t number = static_cast<uint32_t>(xrefEntries_.size());
  const ByteBufferHandle bytes = ReadSourceChecked(data, 4096);
  const CWriterObject dictionary = MakeDictionaryChecked();
  SetItemChecked(dictionary, "Type", CWriterObject::NewName("Metadata"));
  SetItemChecked(dictionary, "Subtype", CWriterObject::NewName("XML"));
  const DocumentEncryptorHandle& encryptor = writer_.GetEncryptor();
  SetItemChecked(dictionary, "Length", MakeIntegerChecked(CByteBuffer::GetSize(bytes)));
  if (encryptor && encryptor->GetEncryptMetadata()) {
    CWriterObject stream = dictionary;
    DataSourceHandle body = MakeBufferSourceChecked(bytes);
    writer_.WriteStreamObject(number, 0, stream, body);
  } else {
    // A Crypt filter without parameters stands for Identity. It tells readers not to decrypt this
    // stream, whose bytes are written unencrypted although the file is encrypted.
    if (encryptor) SetItemChecked(dictionary, "Filter", CWriterObject::NewName("Crypt"));
    writer_.WriteStreamObjectChunkedRaw(number, 0, dictionary, MakeBufferSourceChecked(bytes));
  }
  CCombinerXRefEntry entry;
  entry.type = 'n';
  entry.offset = RowOffset(offset);
  xrefEntries_.push_back(entry);
  SetItemChecked(Pending(1), "Metadata", MakeReferenceChecked(number, 0));
}
