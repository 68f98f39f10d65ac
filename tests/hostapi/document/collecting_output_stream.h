#pragma once

// CollectingOutputStream: a write-only host stream that keeps what it is
// given, for tests that save into memory. Flush answers `flushWorks`.

#include <cstdint>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CollectingOutputStream final : public CPdfRefCounted<IPdfStream> {
 public:
  bool flushWorks = true;
  std::string bytes;

  bool IsReadable() override { return false; }
  bool IsWritable() override { return true; }
  bool Flush() override { return flushWorks; }
  int64_t GetSize() override { return static_cast<int64_t>(bytes.size()); }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void*, uint64_t) override { return ~uint64_t{0}; }
  int64_t Seek(int64_t, int32_t) override { return -1; }
  int64_t GetPosition() override { return static_cast<int64_t>(bytes.size()); }
  uint64_t Write(const void* data, uint64_t count) override {
    bytes.append(static_cast<const char*>(data), count);
    return count;
  }
};
