#pragma once

// CFileStream: an IDataStream over a standard-library file. Every operation
// answers 0 (and IsEof true) when the file could not be opened.

#include <cstdio>
#include <string>

#include "pdf/annot/format/data_stream.h"

enum FileStreamMode : int32_t {
  kFileStreamRead = 0,       // "rb"
  kFileStreamWrite = 1,      // "wb"
  kFileStreamReadWrite = 2,  // "wb+"
};

class CFileStream final : public IDataStream {
 public:
  // Opens `path` (UTF-8) in `mode`; any other mode opens nothing.
  CFileStream(const std::string& path, int32_t mode);
  ~CFileStream() override;
  CFileStream(const CFileStream&) = delete;
  CFileStream& operator=(const CFileStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // True only after a read has run into the end of the file.
  bool IsEof() override;
  uint64_t Read(void* buffer, uint64_t count) override;
  uint64_t Tell() override;
  uint64_t GetSize() override;
  uint64_t Write(const void* buffer, uint64_t count) override;
  uint64_t WriteText(const char* text) override;
  // fseek's result: 0 on success (not the new position).
  int64_t Seek(int32_t origin, int64_t offset) override;

 private:
  FILE* file_ = nullptr;
};
