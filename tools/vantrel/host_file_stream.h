#pragma once

// A read-only stream over a file the host opened, for the library's
// document object to load from.

#include <cstdint>
#include <string>

#include "api/public/pdf_stream.h"
#include "tools/vantrel/host_objects.h"

class HostFileStream final : public HostObject<IPdfStream> {
 public:
  // Opens `path` for reading; IsOpen tells whether that worked.
  explicit HostFileStream(const std::string& path);
  ~HostFileStream() override;
  bool IsOpen() const { return fd_ >= 0; }

  bool IsReadable() override { return fd_ >= 0; }
  bool IsWritable() override { return false; }
  bool Flush() override { return false; }
  int64_t GetSize() override { return size_; }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override;
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return fd_ >= 0 ? position_ : -1; }
  uint64_t Write(const void*, uint64_t) override { return ~uint64_t{0}; }

 private:
  int fd_ = -1;
  int64_t size_ = -1;
  int64_t position_ = 0;
};
