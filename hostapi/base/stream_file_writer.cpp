#include "hostapi/base/stream_file_writer.h"

#include <cstdint>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_stream.h"

namespace {

// IPdfStream::Write reports failure as all bits set.
constexpr uint64_t kStreamFailure = ~uint64_t{0};

}  // namespace

CStreamFileWriter::CStreamFileWriter(IPdfStream* stream, int64_t origin) : stream_(stream), origin_(origin) {
  stream_->AddRef();
}

CStreamFileWriter::~CStreamFileWriter() { stream_->Release(); }

int64_t CStreamFileWriter::GetSize() {
  const int64_t size = stream_->GetSize();
  return size < origin_ ? -1 : size - origin_;
}

bool CStreamFileWriter::Flush() { return stream_->Flush(); }

bool CStreamFileWriter::WriteBlockAt(const void* data, int64_t offset, size_t size) {
  if (offset < 0 || offset > INT64_MAX - origin_) return false;
  offset += origin_;
  if (size == 0) return true;
  if (!data) return false;
  // A write at the stream's own position needs no seek, so that streams
  // that can only append take the writer's appends.
  const int64_t saved = stream_->GetPosition();
  const bool inPlace = saved == offset;
  bool ok = inPlace || stream_->Seek(offset, kPdfSeekStart) == offset;
  // A stream may take fewer bytes than given per call; what it refuses
  // outright fails the write, so that a save never reports a short file as
  // written.
  size_t done = 0;
  while (ok && done < size) {
    const uint64_t count = stream_->Write(static_cast<const uint8_t*>(data) + done, size - done);
    if (count == 0 || count == kStreamFailure || count > size - done) break;
    done += static_cast<size_t>(count);
  }
  if (!inPlace && saved >= 0) stream_->Seek(saved, kPdfSeekStart);
  return ok && done == size;
}

CStreamFileWriter* NewStreamFileWriter(IPdfStream* stream, int64_t origin) {
  if (!stream) return nullptr;
  CStreamFileWriter* writer = new (std::nothrow) CStreamFileWriter(stream, origin);
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
