#pragma once

// The image XObjects of one document (the object factory's CreateImage):
// the list of images its pages use, and new image XObjects made from host
// data for image page objects: JPEG, JPEG 2000, raw samples (stored with
// Flate) and bilevel rows (stored as JBIG2). Each image comes as a new
// IPdfImageXObject (pdf_image_xobject.h). The adding operations set the
// last error: 0 on success, 0x80131620 for a host stream that fails or
// ends early, 0x80131501 for data that cannot be read, 0x80070057 for
// shapes and kinds that are not allowed, 0x80131515 for a colour kind
// outside 1 to 3 or a JPEG that is neither gray, RGB nor CMYK. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_stream.h"
#include "pdf_unknown.h"

class IPdfImageXObject;

// Formats of AddImage; any other value means raw 8-bit samples.
enum PdfImageFormat : int32_t {
  kPdfImageFormatJpeg = 1,
  kPdfImageFormatJpx = 2,
};

// Colour kinds of raw samples.
enum PdfImageColorKind : int32_t {
  kPdfImageGray = 1,
  kPdfImageRgb = 2,
  kPdfImageCmyk = 3,
};

class IPdfImage : public IPdfUnknown {
 public:
  // Slot 5. The number of images in the list; the first call on each
  // object collects the images the pages use.
  virtual uint32_t GetCount() = 0;
  // Slot 6. The image at `index` of the list as it is now; null outside it.
  virtual IPdfImageXObject* GetImage(int32_t index) = 0;
  // Slot 7. Takes the image out of the list (it stays in the document);
  // true when the index was inside the list.
  virtual bool RemoveImage(int32_t index) = 0;
  // Slot 8. Format 1 JPEG, 2 JPEG 2000, else rows of 8-bit samples of the
  // colour kind, width times the kind's bytes per pixel long.
  virtual IPdfImageXObject* AddImage(int32_t format, int32_t kind, IPdfStream* data, int64_t width,
                                     int64_t height) = 0;
  virtual IPdfImageXObject* AddJpegImage(IPdfStream* data) = 0;  // slot 9
  virtual IPdfImageXObject* AddJpxImage(IPdfStream* data) = 0;   // slot 10
  // Slot 11. Rows `stride` bytes apart of `bits` per component (1 for a
  // gray bilevel image, 2, 4, 8, 16 or 24; 16- and 24-bit samples have
  // their bytes reversed). `wordOrder` is used by 1-bit rows only.
  virtual IPdfImageXObject* AddRawImage(IPdfStream* data, bool wordOrder, int64_t stride, int32_t kind,
                                        int64_t width, int64_t height, int32_t bits) = 0;
  // Slot 12. Bilevel rows `stride` bytes apart, stored as rows padded to
  // 32 bits (`wordOrder` false: the bytes of every 32-bit word reversed).
  // `invert` makes 0 bits white; `mask` makes a stencil mask.
  virtual IPdfImageXObject* AddBilevelImage(IPdfStream* data, bool wordOrder, int64_t stride, int64_t width,
                                            int64_t height, bool invert, bool mask) = 0;
};
