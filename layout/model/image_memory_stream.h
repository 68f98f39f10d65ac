#pragma once

// CImageMemoryStream: a page element's output stream into memory, growing
// as it is written; seeks within and past the written bytes (a gap reads
// as zeros once written over).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/model/image_output_stream.h"

class CImageMemoryStream final : public IImageOutputStream {
 public:
  size_t Write(const void* buffer, size_t count) override;
  bool Seek(int64_t offset, int origin) override;
  int64_t Tell() override { return static_cast<int64_t>(position_); }
  bool Flush() override { return true; }

  // The bytes written; the stream is left empty.
  std::vector<uint8_t> TakeBytes();
  // True once a write could not keep all its bytes.
  bool Failed() const { return failed_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};
