#pragma once

// CFileImageStream: a page element's image stream over a C file that it
// owns and closes. Over a null file every operation fails.

#include <cstdio>

#include "layout/model/image_output_stream.h"

// A new private temporary file open for writing and reading whose name is
// already gone: it is reached only through the handle and vanishes when
// closed. Null when none can be made.
FILE* OpenNamelessTempFile();

class CFileImageStream : public IImageOutputStream {
 public:
  explicit CFileImageStream(FILE* file) : file_(file) {}
  ~CFileImageStream() override;
  CFileImageStream(const CFileImageStream&) = delete;
  CFileImageStream& operator=(const CFileImageStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  size_t Write(const void* buffer, size_t count) override;
  bool Seek(int64_t offset, int origin) override;
  int64_t Tell() override;
  bool Flush() override;
  // Flushes and closes the file; true when both succeeded.
  bool Close();
  // True when a write to the open file failed (a full disk, say).
  bool HasError() const;

 protected:
  FILE* file_;
};
