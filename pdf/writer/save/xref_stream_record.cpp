/*
 * Packs cross-reference entries into fixed 7-byte records and filters the finished rows so that
 * they compress better. Records are appended first; prediction then runs once over the whole
 * buffer and leaves its input unchanged.
 */
#include "pdf/writer/save/xref_stream_record.h"

bool AppendXRefStreamRecord(const ByteBufferHandle& buffer, uint8_t type, uint32_t field2, uint32_t field3) {
  // Type 1, offset 0x00012345 and generation 0 give the bytes 01 00 01 23 45 00 00.
  const uint8_t record[7] = {type,
                             static_cast<uint8_t>(field2 >> 24),
                             static_cast<uint8_t>(field2 >> 16),
                             static_cast<uint8_t>(field2 >> 8),
                             static_cast<uint8_t>(field2),
                             static_cast<uint8_t>(field3 >> 8),
                             static_cast<uint8_t>(field3)};
  for (uint8_t byte : record) {
    if (!CByteBuffer::AppendByte(buffer, byte)) return false;
  }
  return true;
}

ByteBufferHandle PredictRowsUp(const ByteBufferHandle& records, uint32_t columns) {
  if (!records || columns == 0) return nullptr;
  const uint32_t size = CByteBuffer::GetSize(records);
  if (size % columns != 0) return nullptr;
  const uint64_t rows = size / columns;
  // The filter byte adds one per row, 7 bytes becoming 8, so the total can pass 32 bits and is
  // computed in 64.
  const uint64_t predictedSize = rows * (columns + 1);
  if (predictedSize > UINT32_MAX) return nullptr;
  ByteBufferHandle predicted = CByteBuffer::Create(static_cast<uint32_t>(predictedSize));
  if (!predicted || CByteBuffer::GetCapacity(predicted) < predictedSize) return nullptr;
  const uint8_t* in = CByteBuffer::GetData(records);
  uint8_t* out = CByteBuffer::GetData(predicted);
  for (uint64_t row = 0; row < rows; ++row) {
    const uint8_t* current = in + row * columns;
    *out++ = 2;
    for (uint32_t i = 0; i < columns; ++i) {
      // The signed cast lets the index go below zero, into the row before. A 5 under a 7 is stored
      // as 254.
      const uint8_t above = row == 0 ? 0 : current[i - static_cast<int64_t>(columns)];
      *out++ = static_cast<uint8_t>(current[i] - above);
    }
  }
  CByteBuffer::SetSize(predicted, static_cast<uint32_t>(predictedSize));
  return predicted;
}
