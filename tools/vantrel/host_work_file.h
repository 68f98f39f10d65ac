#pragma once

// A read-write, seekable scratch file for the library's work streams: made
// with mkstemp in the temporary folder, remembered so that an interrupting
// signal removes it, and removed when the stream is released.

#include <cstdint>
#include <string>

#include "api/public/pdf_stream.h"
#include "tools/vantrel/host_objects.h"

class HostWorkFile final : public HostObject<IPdfStream> {
 public:
  HostWorkFile();
  ~HostWorkFile() override;
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  bool IsReadable() override { return fd_ >= 0; }
  bool IsWritable() override { return fd_ >= 0; }
  bool Flush() override { return fd_ >= 0; }
  int64_t GetSize() override { return fd_ >= 0 ? size_ : -1; }
  bool SetSize(int64_t size) override;
  uint64_t Read(void* buffer, uint64_t count) override;
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return fd_ >= 0 ? position_ : -1; }
  uint64_t Write(const void* buffer, uint64_t count) override;

 private:
  int fd_ = -1;
  std::string path_;
  int64_t size_ = 0;
  int64_t position_ = 0;
};
