#pragma once

// CSubStream: an IBinaryStream window on part of another stream. Positions
// are the inner stream's; the window's end is computed in 64 bits.

#include <cstdint>
#include <memory>

#include "api/binary_stream.h"

// Start or length value meaning "the inner stream's current position" or
// "up to the inner stream's end".
inline constexpr uint32_t kSubStreamWhole = 0xFFFFFFFF;

class CSubStream final : public IBinaryStream {
 public:
  // A window of `length` bytes from `start` in `inner`. Start
  // kSubStreamWhole takes the inner stream's current position, any other
  // start seeks the inner stream there; length kSubStreamWhole reaches the
  // inner stream's end.
  CSubStream(std::shared_ptr<IBinaryStream> inner, uint32_t start, uint32_t length);
  // When the length was given, leaves the inner stream just after the window.
  ~CSubStream() override;

  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override { delete this; }
  bool IsEnd() override;
  int64_t GetSize() override { return length_; }
  // Reads through the inner stream, stopping at the window's end.
  int64_t Read(void* buffer, int64_t count) override;
  // Moves within the window (targets are clamped into it); returns Tell.
  int64_t Seek(int64_t offset, int32_t origin) override;
  // Writes through the inner stream, stopping at the window's end.
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Tell() override { return innerPosition_ - start_; }
  // Answers true without flushing the inner stream.
  bool Flush() override { return true; }

 private:
  // Puts the inner stream back at the window's position when someone else
  // moved it, and clamps `count` to what is left of the window.
  int64_t Prepare(int64_t count);

  std::shared_ptr<IBinaryStream> inner_;
  int64_t start_ = 0;
  int64_t length_ = 0;
  bool lengthGiven_ = false;
  int64_t innerPosition_ = 0;
};
