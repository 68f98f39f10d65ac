#pragma once

// A writer sink for tests: it keeps what it receives, can start its
// position anywhere (to stand for a long file already written) and can be
// told to take only so many more bytes, after which every call writes
// short or fails.

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "pdf/writer/writer_sink.h"

class CRecordingSink final : public IWriterSink {
 public:
  explicit CRecordingSink(int64_t start = 0, size_t budget = std::numeric_limits<size_t>::max())
      : start_(start), budget_(budget) {}

  const std::string& Text() const { return text_; }

  int32_t Flush() override { return 0; }
  __attribute__((format(printf, 2, 3))) int Printf(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    const int written = VPrintf(format, args);
    va_end(args);
    return written;
  }
  int PutChar(int byte) override {
    const char c = static_cast<char>(byte);
    return static_cast<int>(Take(&c, 1));
  }
  int64_t Tell() override { return start_ + static_cast<int64_t>(text_.size()); }
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override {
    char text[256];
    const int length = vsnprintf(text, sizeof text, format, args);
    if (length < 0 || static_cast<size_t>(length) >= sizeof text) return -1;
    return static_cast<int>(Take(text, static_cast<size_t>(length)));
  }
  uint32_t Write(const void* data, uint32_t count) override {
    return static_cast<uint32_t>(Take(static_cast<const char*>(data), count));
  }

 private:
  size_t Take(const char* data, size_t count) {
    const size_t taken = count < budget_ ? count : budget_;
    text_.append(data, taken);
    budget_ -= taken;
    return taken;
  }

  int64_t start_;
  size_t budget_;
  std::string text_;
};
