#pragma once

// CPdfiumPathFileRead: a reader over a file opened by path, read with
// pread(2) so that concurrent readers never share a file position.

#include <cstdint>
#include <string>

#include "platform/pdf/io/pdfium_file_read.h"

class CPdfiumPathFileRead : public IPdfiumFileRead {
 public:
  // Opens `path` for reading; null when it cannot be opened or is not a
  // regular file.
  static PdfiumFileReadPtr Open(const std::string& path);
  ~CPdfiumPathFileRead() override;

  int64_t GetSize() override { return size_; }
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override;

 private:
  CPdfiumPathFileRead(int fd, int64_t size) : fd_(fd), size_(size) {}

  int fd_;
  int64_t size_;
};
