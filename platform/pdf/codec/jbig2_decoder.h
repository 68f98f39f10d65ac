#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/pdf/codec/pdfium_decoded_image.h"

// The segments of a JBIG2Globals stream, parsed once and shared by every
// image whose DecodeParms name that stream.
class CPdfiumJbig2Globals {
 public:
  // Parses the globals; null when the data is not a JBIG2 segment stream or
  // memory is refused.
  static std::shared_ptr<CPdfiumJbig2Globals> Create(const uint8_t* data, size_t size);
  ~CPdfiumJbig2Globals();
  CPdfiumJbig2Globals(const CPdfiumJbig2Globals&) = delete;
  CPdfiumJbig2Globals& operator=(const CPdfiumJbig2Globals&) = delete;

  // The library's global context (Jbig2GlobalCtx*), for the decoder.
  void* Context() const { return context_; }

 private:
  struct Allocator;
  CPdfiumJbig2Globals();
  std::unique_ptr<Allocator> allocator_;
  void* context_ = nullptr;
};

// Decodes the first page of an embedded JBIG2 stream (the data of a
// JBIG2Decode filter), with the globals when given, into a 1-bit gray image:
// rows of (width + 7) / 8 bytes, a 0 bit black as the filter delivers it.
// The decoder's memory is capped, so a page whose size passes the caps is
// refused before its bitmap exists. Damaged data gives what was decoded with
// `damaged` set; false, with *out reset, when no page came out.
bool PdfiumDecodeJbig2(const uint8_t* data, size_t size, const CPdfiumJbig2Globals* globals,
                       CPdfiumDecodedImage* out);
