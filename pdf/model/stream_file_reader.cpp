#include "pdf/model/stream_file_reader.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_stream.h"

namespace {

// IPdfStream::Read and Write report failure as all bits set.
constexpr uint64_t kStreamFailure = ~uint64_t{0};

}  // namespace

CStreamFileReader::CStreamFileReader(IPdfStream* stream) : stream_(stream) { stream_->AddRef(); }

CStreamFileReader::~CStreamFileReader() { stream_->Release(); }

bool CStreamFileReader::IsEOF() { return stream_->GetPosition() == stream_->GetSize(); }

int64_t CStreamFileReader::GetPosition() {
  const int64_t position = stream_->GetPosition();
  return position < 0 ? 0 : position;
}

size_t CStreamFileReader::ReadNextBlock(void* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const uint64_t count = stream_->Read(buffer, size);
  return count == kStreamFailure || count > size ? 0 : static_cast<size_t>(count);
}

int64_t CStreamFileReader::GetSize() {
  const int64_t size = stream_->GetSize();
  return size < 0 ? 0 : size;
}

bool CStreamFileReader::ReadBlock(void* buffer, int64_t offset, size_t size) {
  if (!PdfiumRangeInside(offset, size, GetSize())) return false;
  if (size == 0) return true;
  if (!buffer) return false;
  const int64_t saved = stream_->GetPosition();
  bool ok = stream_->Seek(offset, kPdfSeekStart) == offset;
  // A stream may hand out fewer bytes than asked per call; keep reading.
  size_t done = 0;
  while (ok && done < size) {
    const uint64_t count = stream_->Read(static_cast<uint8_t*>(buffer) + done, size - done);
    if (count == 0 || count == kStreamFailure || count > size - done) break;
    done += static_cast<size_t>(count);
  }
  if (saved >= 0) stream_->Seek(saved, kPdfSeekStart);
  return ok && done == size;
}

CStreamFileReader* NewStreamFileReader(IPdfStream* stream) {
  if (!stream) return nullptr;
  CStreamFileReader* reader = new (std::nothrow) CStreamFileReader(stream);
  if (!reader) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return reader;
}
