#pragma once

// A writer sink for tests that takes `room` bytes and then refuses every
// write that would not fit whole, reporting positions from `base` (to stand
// for a long file already written). What it takes is counted, not kept.

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "pdf/writer/writer_sink.h"

class CLimitedSink final : public IWriterSink {
 public:
  CLimitedSink(uint64_t base, uint64_t room) : position_(base), room_(room) {}

  int32_t Flush() override { return 0; }
  __attribute__((format(printf, 2, 3))) int Printf(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    const int n = VPrintf(format, args);
    va_end(args);
    return n;
  }
  int PutChar(int byte) override {
    const char c = static_cast<char>(byte);
    return Write(&c, 1) == 1 ? 1 : 0;
  }
  int64_t Tell() override { return static_cast<int64_t>(position_); }
  __attribute__((format(printf, 2, 0))) int VPrintf(const char* format, va_list args) override {
    char text[4096];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0 || n >= static_cast<int>(sizeof text)) return -1;
    return Write(text, static_cast<uint32_t>(n)) == static_cast<uint32_t>(n) ? n : -1;
  }
  uint32_t Write(const void*, uint32_t count) override {
    if (count > room_) return 0;
    room_ -= count;
    position_ += count;
    return count;
  }

 private:
  uint64_t position_;
  uint64_t room_;
};
