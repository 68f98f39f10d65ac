#pragma once

// CPdfStreamSegmenterStream: a segmenter stream over a host IPdfStream, of
// which it holds one reference. Seek and Read go to the host stream, Gets
// reads one byte at a time; Close destroys the adapter and so releases the
// host stream.

#include <cstdint>

#include "textedit/layout/wordseg/read_only_segmenter_stream.h"

class IPdfStream;

namespace textedit {

class CPdfStreamSegmenterStream final : public CReadOnlySegmenterStream {
 public:
  // An adapter holding a reference to `host`; null when `host` is null or
  // memory runs out.
  static CPdfStreamSegmenterStream* Make(IPdfStream* host);

  bool IsOpen() override { return host_ != nullptr; }
  int64_t Seek(int64_t offset, int origin) override;
  // The count read; 0 when the host reports failure (all bits set) or more
  // than was asked.
  size_t Read(void* buffer, size_t length) override;
  char* Gets(char* buffer, int size) override;
  bool Close() override;

 private:
  explicit CPdfStreamSegmenterStream(IPdfStream* host);
  ~CPdfStreamSegmenterStream() override;

  IPdfStream* host_;
};

}  // namespace textedit
