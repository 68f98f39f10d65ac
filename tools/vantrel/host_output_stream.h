#pragma once

// The host's output file for a writer the host drives itself: a holder
// that opens the file anew (truncated) for every GetStream, and the
// write-only stream it hands out, which can seek (the zip writers patch
// their entries' headers).

#include <cstdint>
#include <string>

#include "api/public/document_writer.h"
#include "api/public/pdf_stream.h"
#include "tools/vantrel/host_objects.h"

class HostWriterOutputStream final : public HostObject<IPdfStream> {
 public:
  // Creates or truncates `path` for writing (a link in its place is
  // refused); IsOpen tells whether that worked.
  explicit HostWriterOutputStream(const std::string& path);
  ~HostWriterOutputStream() override;
  bool IsOpen() const { return fd_ >= 0; }

  bool IsReadable() override { return false; }
  bool IsWritable() override { return fd_ >= 0; }
  // Flushes to the disk; false when that fails.
  bool Flush() override;
  int64_t GetSize() override { return fd_ >= 0 ? size_ : -1; }
  bool SetSize(int64_t size) override;
  uint64_t Read(void*, uint64_t) override { return ~uint64_t{0}; }
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return fd_ >= 0 ? position_ : -1; }
  // Writes at the position; the count written (short on a failing disk).
  uint64_t Write(const void* buffer, uint64_t count) override;

 private:
  int fd_ = -1;
  int64_t size_ = 0;
  int64_t position_ = 0;
};

class HostOutputStreamHolder final : public HostObject<IOutputStreamHolder> {
 public:
  explicit HostOutputStreamHolder(std::string path) : path_(std::move(path)) {}
  // A new stream over the truncated file, or null when it cannot be made.
  IPdfStream* GetStream() override;

 private:
  std::string path_;
};
