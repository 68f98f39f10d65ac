#pragma once

// CStdFileStream: an IBinaryStream over one standard read/write file stream.
// An open failure leaves the stream failed: reads and writes then answer 0.

#include <cstdint>
#include <fstream>
#include <string>

#include "api/binary_stream.h"

class CStdFileStream final : public IBinaryStream {
 public:
  // Opens `path` (UTF-8) with the standard open-mode bits (read, write,
  // append, at end, truncate, binary) mapped to the file-open mode in the
  // standard way.
  CStdFileStream(const std::string& path, std::ios_base::openmode mode);
  // The same with a wide path; an invalid path fails the open.
  CStdFileStream(const std::wstring& path, std::ios_base::openmode mode);
  // Flushes and closes; failures are not reported.
  ~CStdFileStream() override;

  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  // True even when the open failed (the stream is then failed).
  bool IsOpen() override { return true; }
  void Destroy() override { delete this; }
  bool IsEnd() override;
  // The end position, leaving the position where it was; -1 when failed.
  int64_t GetSize() override;
  // Reads up to `count` bytes, never past the end; 0 when failed.
  int64_t Read(void* buffer, int64_t count) override;
  // Origin 0 start, 1 end, 2 current; moves the read and the write
  // position; a refusal fails the stream. Returns the read position.
  int64_t Seek(int64_t offset, int32_t origin) override;
  // Writes `count` bytes; `count`, or 0 when the write failed.
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Tell() override;
  // True when the buffered bytes reached the file.
  bool Flush() override;

  // The path the stream opened (UTF-8); empty when it had none.
  const std::string& Path() const { return path_; }

 private:
  std::fstream file_;
  std::string path_;
};
