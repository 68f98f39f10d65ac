/*
 * Lets the segmenter read from a host PDF stream: Seek and Read forward to the host, and Gets is
 * built on Read, so it shares Read's checks.
 */
#include "textedit/layout/wordseg/pdf_stream_segmenter_stream.h"

#include <new>

#include "api/public/pdf_stream.h"
#include "platform/wordseg/wordseg_stream.h"

namespace textedit {

// The host is used without a test, so Make must turn away null first.
CPdfStreamSegmenterStream::CPdfStreamSegmenterStream(IPdfStream* host) : host_(host) { host_->AddRef(); }

CPdfStreamSegmenterStream::~CPdfStreamSegmenterStream() {
  if (host_) host_->Release();
}

CPdfStreamSegmenterStream* CPdfStreamSegmenterStream::Make(IPdfStream* host) {
  if (!host) return nullptr;
  return new (std::nothrow) CPdfStreamSegmenterStream(host);
}

int64_t CPdfStreamSegmenterStream::Seek(int64_t offset, int origin) {
  return host_ ? host_->Seek(offset, origin) : -1;
}

size_t CPdfStreamSegmenterStream::Read(void* buffer, size_t length) {
  if (!host_ || !buffer) return 0;
  uint64_t n = host_->Read(buffer, length);
  // One comparison catches failure and overlong counts alike, since all bits set exceeds any
  // smaller length.
  return n > length ? 0 : static_cast<size_t>(n);
}

char* CPdfStreamSegmenterStream::Gets(char* buffer, int size) {
  return wordseg::GetsByRead(
      this,
      [](void* self, void* b, size_t n) { return static_cast<CPdfStreamSegmenterStream*>(self)->Read(b, n); },
      buffer, size);
}

bool CPdfStreamSegmenterStream::Close() {
  // The object is gone after this, so callers must not touch it again.
  delete this;
  return true;
}

}  // namespace textedit
