#pragma once

// CPdfiumPathFileWrite: a writer into a file created (or truncated) by
// path, written with pwrite(2).

#include <cstdint>
#include <string>

#include "platform/pdf/io/pdfium_file_write.h"

class CPdfiumPathFileWrite : public IPdfiumFileWrite {
 public:
  // Creates or truncates `path` (permissions 0666 less the umask); null
  // when it cannot be opened for writing.
  static PdfiumFileWritePtr Create(const std::string& path);
  ~CPdfiumPathFileWrite() override;

  int64_t GetSize() override { return size_; }
  // Writes file data to the disk (fdatasync); false on failure.
  bool Flush() override;
  bool WriteBlockAt(const void* data, int64_t offset, size_t size) override;

 private:
  explicit CPdfiumPathFileWrite(int fd) : fd_(fd) {}

  int fd_;
  int64_t size_ = 0;
};
