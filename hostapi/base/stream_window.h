#pragma once

// CStreamWindow: a host stream seen from a start offset on, so that a save
// can append to the end of another stream as if into an empty one. Reads
// and writes go to the inner stream at start + position; Seek moves only
// the window's own position, clamped to 0 .. inner size - start.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_stream.h"

class CStreamWindow final : public CPdfRefCounted<IPdfStream> {
 public:
  // Takes a reference on `inner` (not null); the position starts at the
  // inner stream's position less `start`, never below 0.
  CStreamWindow(IPdfStream* inner, int64_t start);

  bool IsReadable() override { return inner_->IsReadable(); }
  bool IsWritable() override { return inner_->IsWritable(); }
  bool Flush() override { return inner_->Flush(); }
  // The inner size less the start; -1 when the inner stream cannot tell.
  int64_t GetSize() override;
  bool SetSize(int64_t size) override;
  uint64_t Read(void* buffer, uint64_t count) override;
  int64_t Seek(int64_t offset, int32_t origin) override;
  int64_t GetPosition() override { return position_; }
  uint64_t Write(const void* buffer, uint64_t count) override;

 private:
  ~CStreamWindow() override;

  int64_t start_;
  int64_t position_ = 0;
  IPdfStream* inner_;
};

// A new window; null for a null stream or a negative start, and null with
// 0x8007000e when it cannot be allocated.
CStreamWindow* NewStreamWindow(IPdfStream* inner, int64_t start);
