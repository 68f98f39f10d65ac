#pragma once

// CSaveBaseReader: a file reader that forwards to another one but reports
// its size grown by an addend, so that an incremental update written into a
// separate stream numbers its offsets as if it followed both the loaded
// file and what that stream already holds. It lives for one save; Release
// does nothing.

#include <cstddef>
#include <cstdint>

#include "platform/pdf/io/pdfium_file_read.h"

class CSaveBaseReader final : public IPdfiumFileRead {
 public:
  CSaveBaseReader(IPdfiumFileRead* inner, int64_t addend) : inner_(inner), addend_(addend) {}

  void Release() override {}
  bool IsEOF() override { return inner_->IsEOF(); }
  int64_t GetPosition() override { return inner_->GetPosition(); }
  size_t ReadNextBlock(void* buffer, size_t size) override { return inner_->ReadNextBlock(buffer, size); }
  int64_t GetSize() override { return inner_->GetSize() + addend_; }
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override { return inner_->ReadBlock(buffer, offset, size); }

 private:
  IPdfiumFileRead* inner_;
  int64_t addend_;
};
