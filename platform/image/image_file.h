#pragma once

#include <cstddef>
#include <cstdint>

namespace image {

// The file interface the kit's encoders write into. A caller adapts its own
// output (a writer's stream, say) by implementing it; the kit itself only
// calls Write, Error and Flush. Operations answer as the C stdio functions
// of the same name do.
class ImageFile {
 public:
  virtual ~ImageFile() = default;

  // Ends use of the file; false on failure.
  virtual bool Close() = 0;
  // Reads up to count items of size bytes; the number of whole items read.
  virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
  // Writes count items of size bytes; the number of whole items written.
  virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
  // Moves to offset from origin (SEEK_SET, SEEK_CUR, SEEK_END); false on failure.
  virtual bool Seek(int64_t offset, int origin) = 0;
  // Pushes buffered bytes out; false on failure.
  virtual bool Flush() = 0;
  // Current position, or -1.
  virtual int64_t Tell() = 0;
  // Size in bytes, or -1.
  virtual int64_t Size() = 0;
  // True at the end of the data.
  virtual bool Eof() = 0;
  // Non-zero once an operation has failed.
  virtual int Error() = 0;
  // Writes one byte; false when it was not written.
  virtual bool PutC(uint8_t c) = 0;
  // Reads one byte, or -1.
  virtual int GetC() = 0;
  // Reads a line of at most n - 1 bytes into text; null at the end or on failure.
  virtual char* GetS(char* text, int n) = 0;
  // Reads one value as the format says into output; the number of values read.
  virtual int Scanf(const char* format, void* output) = 0;
};

}  // namespace image
