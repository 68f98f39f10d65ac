#include "convert/zip_stream_adapter.h"

CZipStreamAdapter::~CZipStreamAdapter() {
  if (stream_) stream_->Release();
}

void CZipStreamAdapter::Destroy() { delete this; }

bool CZipStreamAdapter::Open(const void* name, uint32_t) {
  error_ = false;
  auto* stream = static_cast<IPdfStream*>(const_cast<void*>(name));
  if (!stream) return false;
  stream->AddRef();
  if (stream_) stream_->Release();
  stream_ = stream;
  return true;
}

size_t CZipStreamAdapter::Read(void* buffer, size_t size) {
  error_ = false;
  if (!stream_) return 0;
  uint64_t got = stream_->Read(buffer, size);
  // Some streams answer all bits set on failure; that must not reach minizip
  // as a count.
  if (got > size) {
    error_ = true;
    return 0;
  }
  return static_cast<size_t>(got);
}

size_t CZipStreamAdapter::Write(const void* buffer, size_t size) {
  uint64_t written = stream_ ? stream_->Write(buffer, size) : 0;
  if (written > size) written = 0;
  error_ = written != size;
  return static_cast<size_t>(written);
}

int64_t CZipStreamAdapter::Tell() {
  error_ = false;
  return stream_ ? stream_->GetPosition() : -1;
}

bool CZipStreamAdapter::Seek(int64_t offset, int origin) {
  if (!stream_ || origin < kPdfSeekStart || origin > kPdfSeekEnd) return false;
  int64_t position = stream_->Seek(offset, origin);
  if (position < 0) return false;
  return origin != kPdfSeekStart || position == offset;
}

bool CZipStreamAdapter::Close() {
  if (!stream_ || !stream_->Flush()) {
    error_ = true;
    return false;
  }
  stream_->Release();
  stream_ = nullptr;
  error_ = false;
  return true;
}

int CZipStreamAdapter::GetError() { return error_ ? 1 : 0; }

void* CZipStreamAdapter::GetFileFuncs() { return nullptr; }
