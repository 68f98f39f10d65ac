#pragma once

// CImageStreamFile: the image kit's file interface over a page element's
// output stream, write-only. Reads, sizes and end tests fail and set the
// error flag; a short write or a failed seek or flush sets it too.

#include <cstddef>
#include <cstdint>

#include "platform/image/image_file.h"

class IImageOutputStream;

class CImageStreamFile final : public image::ImageFile {
 public:
  // Over `stream` (not owned).
  explicit CImageStreamFile(IImageOutputStream* stream) : stream_(stream) {}

  // Flushes and forgets the stream; false (error flag set) when the flush
  // fails.
  bool Close() override;
  size_t Read(void* buffer, size_t size, size_t count) override;
  // Writes size x count bytes; the bytes written divided by size.
  size_t Write(const void* buffer, size_t size, size_t count) override;
  bool Seek(int64_t offset, int origin) override;
  bool Flush() override;
  int64_t Tell() override;
  int64_t Size() override;
  bool Eof() override;
  int Error() override { return error_ ? 1 : 0; }
  bool PutC(uint8_t c) override;
  int GetC() override;
  char* GetS(char* text, int n) override;
  int Scanf(const char* format, void* output) override;

 private:
  IImageOutputStream* stream_;
  bool error_ = false;
};
