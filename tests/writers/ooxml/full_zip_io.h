#pragma once

// A zip channel that opens and takes `room` bytes, then fails every write
// that does not fit, as a full disk does.

#include <cstddef>
#include <cstdint>

#include "writers/ooxml/zip_io.h"

namespace minizpp {

class FullIo : public IZipIo {
 public:
  explicit FullIo(size_t room) : room_(room) {}
  void Destroy() override { delete this; }
  bool Open(const void*, uint32_t) override { return true; }
  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void*, size_t size) override {
    if (size > room_) return 0;
    room_ -= size;
    position_ += static_cast<int64_t>(size);
    return size;
  }
  int64_t Tell() override { return position_; }
  bool Seek(int64_t, int) override { return true; }
  bool Close() override { return true; }
  int GetError() override { return 0; }
  void* GetFileFuncs() override { return nullptr; }

 private:
  size_t room_;
  int64_t position_ = 0;
};

}  // namespace minizpp
