#pragma once

// CFileSink: a writer sink over a standard I/O stream, which it owns and
// closes when it is destroyed.

#include <cstdio>
#include <memory>

#include "pdf/writer/formatting_sink.h"

class CFileSink final : public CFormattingSink {
 public:
  explicit CFileSink(FILE* file) : file_(file) {}
  ~CFileSink() override;
  CFileSink(const CFileSink&) = delete;
  CFileSink& operator=(const CFileSink&) = delete;

  int32_t Flush() override;
  // 1 unless the stream reported end-of-file.
  int PutChar(int byte) override;
  // The stream position (64-bit); negative when the stream cannot tell.
  int64_t Tell() override;
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override;
  uint32_t Write(const void* data, uint32_t count) override;

 private:
  FILE* file_;
};

// A sink that takes ownership of `file`; empty for a null stream.
std::shared_ptr<CFileSink> MakeFileSink(FILE* file);
