#pragma once

// CCompoundStream: one stream of a compound storage as an IBinaryStream,
// so that the record readers and writers of the Office 97 writers work on
// compound-file streams as on files and memory. The position is the
// stream's own, taken again after every Read, Write and Seek. Writes past
// the end fill the gap with zeros.

#include <cstdint>
#include <memory>

#include "api/binary_stream.h"

namespace cfb {
class CompoundStream;
}

namespace office97 {

class CCompoundStream final : public IBinaryStream {
 public:
  explicit CCompoundStream(std::shared_ptr<cfb::CompoundStream> stream);

  uint32_t GetKind() override { return 0; }
  bool IsOpen() override { return stream_ != nullptr; }
  void Destroy() override { delete this; }
  bool IsEnd() override;
  int64_t GetSize() override;
  int64_t Read(void* buffer, int64_t count) override;
  // Origin 1 (end): a negative offset gives size + offset, at least 0; an
  // offset of 0 or more gives size. Origin 2 (current): position + offset
  // kept within 0 and size. Origin 0 and any other value: the offset
  // itself (a negative one gives 0). Returns the new position.
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Tell() override;
  // Writes the whole compound file; false when that fails.
  bool Flush() override;

 private:
  std::shared_ptr<cfb::CompoundStream> stream_;
  int64_t position_ = 0;
};

}  // namespace office97
