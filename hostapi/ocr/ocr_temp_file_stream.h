#pragma once

// COcrTempFileStream: an IPdfStream over a C runtime file, through which
// the OCR layer loads the PDFs the engine exports. Opened once; the last
// Release closes a file still open.

#include <cstdio>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class COcrTempFileStream final : public CPdfRefCounted<IPdfStream> {
 public:
  COcrTempFileStream() = default;

  bool IsReadable() override { return true; }
  bool IsWritable() override { return writable_; }
  bool Flush() override;
  int64_t GetSize() override;
  bool SetSize(int64_t size) override;
  uint64_t Read(void* buffer, uint64_t count) override;
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override;
  uint64_t Write(const void* buffer, uint64_t count) override;

  // Opens `path` in `mode` (fopen's); false when a file is open already or
  // the open fails. The writable flag follows the mode ('w', '+' or 'a')
  // either way, unless a file was open already.
  bool Open(const char* path, const char* mode);
  // The same with wide texts.
  bool OpenW(const wchar_t* path, const wchar_t* mode);
  // Closes the file; true when fclose succeeded.
  bool Close();

 private:
  ~COcrTempFileStream() override;

  std::FILE* file_ = nullptr;
  bool writable_ = false;
};

// A new stream with one reference, no file and not writable; null when
// memory runs out.
COcrTempFileStream* NewOcrTempFileStream();
