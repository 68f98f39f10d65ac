/*
 * Maps window positions onto the inner stream by adding a fixed start offset. The window keeps its
 * own position and seeks the inner stream before each transfer, so other users of that stream may
 * move it between calls. Only the bytes actually transferred advance the position. Sizes and seeks
 * are worked out from the inner size on each call, so growth of the inner stream shows at once.
 */
#include "hostapi/base/stream_window.h"

#include <cstdint>
#include <new>

#include "api/last_error.h"

namespace {

// Needs its own test beside the count check: a caller's count of the same value would let it
// through as a full transfer.
constexpr uint64_t kStreamFailure = ~uint64_t{0};

}  // namespace

CStreamWindow::CStreamWindow(IPdfStream* inner, int64_t start) : start_(start), inner_(inner) {
  inner_->AddRef();
  // With start 100, an inner position of 130 gives 30 and one of 40 gives 0.
  const int64_t position = inner_->GetPosition() - start_;
  position_ = position > 0 ? position : 0;
}

CStreamWindow::~CStreamWindow() { inner_->Release(); }

int64_t CStreamWindow::GetSize() {
  const int64_t size = inner_->GetSize();
  if (size < 0) return -1;
  return size > start_ ? size - start_ : 0;
}

bool CStreamWindow::SetSize(int64_t size) { return size >= 0 && inner_->SetSize(size + start_); }

uint64_t CStreamWindow::Read(void* buffer, uint64_t count) {
  if (inner_->Seek(start_ + position_, kPdfSeekStart) != start_ + position_) return 0;
  const uint64_t read = inner_->Read(buffer, count);
  if (read == kStreamFailure || read > count) return 0;
  position_ += static_cast<int64_t>(read);
  return read;
}

uint64_t CStreamWindow::Write(const void* buffer, uint64_t count) {
  if (inner_->Seek(start_ + position_, kPdfSeekStart) != start_ + position_) return 0;
  const uint64_t written = inner_->Write(buffer, count);
  if (written == kStreamFailure || written > count) return 0;
  position_ += static_cast<int64_t>(written);
  return written;
}

// An end-relative offset counts backwards: with start 100 and inner size 150 the limit is 50, and
// an offset of 10 from the end lands at 40. When the inner size is unknown (negative) the limit is
// 0 and there is no upper clamp.
int64_t CStreamWindow::Seek(int64_t offset, int32_t origin) {
  const int64_t innerSize = inner_->GetSize();
  const int64_t limit = innerSize > start_ ? innerSize - start_ : 0;
  int64_t candidate = offset;
  bool overflow = false;
  if (origin == kPdfSeekCurrent) overflow = __builtin_add_overflow(position_, offset, &candidate);
  if (origin == kPdfSeekEnd) overflow = __builtin_sub_overflow(limit, offset, &candidate);
  // A result too far to compute lands at the end it runs past.
  if (overflow) candidate = (origin == kPdfSeekCurrent) == (offset < 0) ? -1 : INT64_MAX;
  if (candidate < 0) {
    position_ = 0;
  } else if (innerSize >= 0 && candidate > limit) {
    position_ = limit;
  } else {
    position_ = candidate;
  }
  return position_;
}

CStreamWindow* NewStreamWindow(IPdfStream* inner, int64_t start) {
  if (!inner || start < 0) return nullptr;
  CStreamWindow* window = new (std::nothrow) CStreamWindow(inner, start);
  if (!window) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return window;
}
