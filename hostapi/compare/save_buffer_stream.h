#pragma once

// CSaveBufferStream: a readable, writable and flushable IPdfStream over a
// growable byte vector that it owns, for a document save whose bytes are
// copied elsewhere once the save is whole.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

namespace textedit::compare {

class CSaveBufferStream final : public CPdfRefCounted<IPdfStream> {
 public:
  CSaveBufferStream() = default;

  bool IsReadable() override { return true; }
  bool IsWritable() override { return true; }
  // Nothing is buffered: true.
  bool Flush() override { return true; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  // Truncates or zero-extends; false when memory runs out.
  bool SetSize(int64_t size) override;
  uint64_t Read(void* buffer, uint64_t count) override;
  // -1 (position unchanged) for a target outside 0 .. size.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return static_cast<int64_t>(position_); }
  // Writes at the position, growing the data; 0 when memory runs out.
  uint64_t Write(const void* buffer, uint64_t count) override;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  ~CSaveBufferStream() override = default;

  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
};

}  // namespace textedit::compare
