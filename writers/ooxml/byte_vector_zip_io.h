#pragma once

#include <cstdint>
#include <vector>

#include "writers/ooxml/zip_io.h"

namespace minizpp {

// IZipIo over a byte vector that the caller owns and that outlives the
// object: writes go to the current position, extending the vector; reads
// come from it. Lets an archive be made in memory without any file.
class CByteVectorZipIo final : public IZipIo {
 public:
  explicit CByteVectorZipIo(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  void Destroy() override;
  // Opens for any mode; with the create bit the vector starts empty.
  bool Open(const void* name, uint32_t mode) override;
  size_t Read(void* buffer, size_t size) override;
  // False only when the vector cannot grow (then 0 and the error set).
  size_t Write(const void* buffer, size_t size) override;
  int64_t Tell() override;
  // Fails for a position before the start; one past the end is allowed.
  bool Seek(int64_t offset, int origin) override;
  bool Close() override;
  int GetError() override;
  void* GetFileFuncs() override;

 private:
  std::vector<uint8_t>& bytes_;
  uint64_t position_ = 0;
  int error_ = 0;
};

}  // namespace minizpp
