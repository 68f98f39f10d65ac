#pragma once

// CInMemoryStream: what the library's IPdfStreams over bytes in memory do
// alike: they are readable, report their position, and neither flush nor
// change their size (false with 0x80131515). Each slot sets the last
// error.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CInMemoryStream : public CPdfRefCounted<IPdfStream> {
 public:
  bool IsReadable() final;
  bool Flush() final;
  bool SetSize(int64_t size) final;
  int64_t GetPosition() final;

 protected:
  ~CInMemoryStream() override = default;

  uint64_t position_ = 0;
};
