// CHostStreamSink: IWriterSink over a host stream.

#include "hostapi/base/host_stream_sink.h"

#include <cstdio>
#include <vector>

#include "api/public/pdf_stream.h"
#include "hostapi/base/release_interface.h"

CHostStreamSink::CHostStreamSink(IPdfStream* stream) : CHostStreamSinkBase(stream) {
  // The base constructor only stores the pointer; this reference pairs with the release in the
  // destructor.
  if (stream_) stream_->AddRef();
}

CHostStreamSink::~CHostStreamSink() { ReleaseInterface(&stream_); }

int CHostStreamSink::PutChar(int byte) {
  const unsigned char value = static_cast<unsigned char>(byte);
  return Write(&value, 1) == 1 ? 1 : 0;
}

int64_t CHostStreamSink::Tell() { return stream_ ? stream_->GetPosition() : 0; }

int CHostStreamSink::VPrintf(const char* format, va_list args) {
  char small[512];
  va_list copy;
  // The measuring pass consumes its va_list, so it gets a copy and args stays usable for the
  // second pass.
  va_copy(copy, args);
  const int needed = std::vsnprintf(small, sizeof(small), format, copy);
  va_end(copy);
  if (needed < 0) return -1;
  // The count leaves out the terminator: 511 characters fit here, while 512 would be cut short and
  // so take the heap path.
  if (static_cast<size_t>(needed) < sizeof(small)) {
    return Write(small, static_cast<uint32_t>(needed)) == static_cast<uint32_t>(needed) ? needed : -1;
  }
  std::vector<char> text(static_cast<size_t>(needed) + 1);
  if (std::vsnprintf(text.data(), text.size(), format, args) != needed) return -1;
  return Write(text.data(), static_cast<uint32_t>(needed)) == static_cast<uint32_t>(needed) ? needed : -1;
}
