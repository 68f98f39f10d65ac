/*
 * Rewinds the source, then moves one stack block at a time until a read gives 0 bytes, and flushes
 * last. A failure part way leaves the blocks already written in the destination.
 */
#include "hostapi/base/copy_stream.h"

#include <cstdint>

#include "api/public/pdf_error_code.h"
#include "api/public/pdf_stream.h"

namespace {

constexpr uint64_t kStreamFailure = ~uint64_t{0};
constexpr uint64_t kBlockSize = 4096;

}  // namespace

uint32_t CopyStream(IPdfStream* destination, IPdfStream* source) {
  if (!destination || !source) return PdfErrorCode::kWriteFailed;
  if (source->Seek(0, kPdfSeekStart) != 0) return PdfErrorCode::kWriteFailed;
  uint8_t block[kBlockSize];
  for (;;) {
    const uint64_t count = source->Read(block, kBlockSize);
    if (count == 0) break;
    // Both tests come before the write, so a bad count cannot make it read past the block.
    if (count == kStreamFailure || count > kBlockSize) return PdfErrorCode::kWriteFailed;
    if (destination->Write(block, count) != count) return PdfErrorCode::kWriteFailed;
  }
  return destination->Flush() ? PdfErrorCode::kSuccess : PdfErrorCode::kWriteFailed;
}
