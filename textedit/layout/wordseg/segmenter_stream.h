#pragma once

// ISegmenterStream: the object side of a source the word segmenter reads
// dictionaries and rules from. A stream handed to the segmenter belongs
// to it: the segmenter closes it when it lets the dictionary go, and
// Close decides whether the object destroys itself.

#include <cstddef>
#include <cstdint>

namespace wordseg {
struct WordsegStream;
}

namespace textedit {

class ISegmenterStream {
 public:
  virtual ~ISegmenterStream() = default;
  // True while the source is usable.
  virtual bool IsOpen() = 0;
  // A record the segmenter can use directly, or null.
  virtual wordseg::WordsegStream* GetNativeRecord() = 0;
  // Origins 0 start, 1 current, 2 end; the new position, -1 on failure.
  virtual int64_t Seek(int64_t offset, int origin) = 0;
  // The count read; 0 at the end or on failure.
  virtual size_t Read(void* buffer, size_t length) = 0;
  // Bytes until a line feed, size - 1 bytes or a byte 255 have been
  // stored, then a zero byte; null when no byte could be read or size is 0.
  virtual char* Gets(char* buffer, int size) = 0;
  virtual bool Lock(int operation) = 0;
  virtual size_t Write(const void* buffer, size_t length) = 0;
  // True on success.
  virtual bool Close() = 0;
};

}  // namespace textedit
