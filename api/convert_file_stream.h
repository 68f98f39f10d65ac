#pragma once

// CConvertFileStream: the reference-counted IPdfStream over a C runtime file
// through which the conversion driver reads the source PDF and writes the
// output. Without an open file every operation prints "fp为空：<operation>  "
// on standard error and gives up.

#include <cstdint>
#include <cstdio>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CConvertFileStream final : public CPdfRefCounted<IPdfStream> {
 public:
  CConvertFileStream() = default;

  // Opens `path` (UTF-8) with the C runtime `mode`, only while no file is
  // open (false and nothing changes otherwise). The stream is writable when
  // the mode holds 'w', '+' or 'a', even when the open fails. True when the
  // file opened.
  bool Open(const char* path, const char* mode);
  // Closes the open file. False with no file open, and false with "Close
  // file failed!(fclose)  " on standard error when closing fails.
  bool Close();

  bool IsReadable() override { return true; }
  bool IsWritable() override { return writable_; }
  // False when the flush fails or no file is open.
  bool Flush() override;
  // The file's size, leaving the position; -1 without a file.
  int64_t GetSize() override;
  // Does nothing; false.
  bool SetSize(int64_t size) override { return false; }
  // The count read; all bits set without a file.
  uint64_t Read(void* buffer, uint64_t count) override;
  // Origins 0 start, 1 current, 2 end; the position after the move, -1
  // without a file.
  int64_t Seek(int64_t offset, int32_t origin) override;
  // The position; -1 without a file.
  int64_t GetPosition() override;
  // The count written; all bits set without a file.
  uint64_t Write(const void* buffer, uint64_t count) override;

 private:
  // Closes an open file.
  ~CConvertFileStream() override;

  FILE* file_ = nullptr;
  bool writable_ = false;
  // A regular file opened for reading only is read with pread(2) at the
  // stream's own position, and its size is taken once at the open: a
  // seek, a read and the size then cost one system call between them,
  // however the reader moves about the file.
  bool direct_ = false;
  int64_t size_ = 0;
  int64_t position_ = 0;
};
