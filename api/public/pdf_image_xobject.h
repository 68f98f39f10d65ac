#pragma once

// One image XObject (or inline image) of a document: its size, colour
// space, depth, compression, stream, metadata, masks and decode array; its
// pixels rendered to a bitmap; and edits of its pixels (erasing a
// rectangle, cropping to a new image, re-encoding without metadata).
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_array.h"
#include "pdf_buffer.h"
#include "pdf_color.h"
#include "pdf_geometry.h"
#include "pdf_renderer.h"
#include "pdf_stream.h"
#include "pdf_unknown.h"

// What GetCompressionKind answers.
enum PdfImageCompressionKind : uint32_t {
  kPdfImageCompressionOther = 0,
  kPdfImageCompressionDct = 1,
  kPdfImageCompressionJpx = 2,
};

class IPdfImageXObject : public IPdfUnknown {
 public:
  // Slot 5. The object number of the image stream (0 for an inline
  // image). Clears the last error.
  virtual uint32_t GetObjectNumber() = 0;
  // Slot 6. Puts the object a SaveToBuffer wrote in place of the image's
  // stream; false with 0x80131501 when the bytes hold none.
  virtual bool LoadFromBuffer(IPdfBuffer* buffer) = 0;
  // Slot 7. The image stream serialised; null with 0x8007000e.
  virtual IPdfBuffer* SaveToBuffer() = 0;
  // Slot 8. 1 for DCT, 2 for JPX, 0 otherwise (PdfImageCompressionKind).
  virtual uint32_t GetCompressionKind() = 0;
  // Slot 9. A read-only stream over the image's decoded data.
  virtual IPdfStream* GetStream() = 0;
  virtual int32_t GetWidth() = 0;   // slot 10: pixels
  virtual int32_t GetHeight() = 0;  // slot 11: pixels
  // Slot 12. The image's colour space; null when it has none.
  virtual IPdfColorSpace* GetColorSpace() = 0;
  // Slot 13. BitsPerComponent; 0 when absent.
  virtual int32_t GetBitsPerComponent() = 0;
  // Slot 14. The decoded pixels as a new bitmap (with the mask as its
  // alpha mask); null when the image cannot be decoded.
  virtual IPdfBitmapObject* GetBitmap() = 0;
  // Slot 15. The image at Mask; null (last error 0) without one, null with
  // 0x80131501 when it cannot be read.
  virtual IPdfImageXObject* GetMask() = 0;
  // Slot 16. Makes Mask refer to `mask`'s stream: 0x80070057 for null or
  // an inline argument, 0x80131509 on an inline image, 0x80131501 without
  // streams.
  virtual bool SetMask(IPdfImageXObject* mask) = 0;
  // Slots 17 and 18. The same for SMask.
  virtual IPdfImageXObject* GetSoftMask() = 0;
  virtual bool SetSoftMask(IPdfImageXObject* mask) = 0;
  // Slot 19. The ImageMask entry; false when absent.
  virtual bool IsImageMask() = 0;
  // Slot 20. Whether the image is an inline image.
  virtual bool IsInline() = 0;
  // Slot 21. Erases the pixels inside `rect` (pixel units, rows counted
  // from the top) in the image and its mask, then stores the image again
  // under its object number; false when it cannot be edited or stored.
  virtual bool EraseRect(const PdfRect& rect, IPdfColor* color) = 0;
  // Slot 22. A read-only stream over the decoded Metadata; empty without.
  virtual IPdfStream* GetMetadata() = 0;
  // Slot 23. Reserved: answers true.
  virtual bool Reserved23() = 0;
  // Slot 24. Removes Metadata and stores the image again; true.
  virtual bool RemoveMetadata() = 0;
  // Slot 25. A new image of the document holding the pixels inside `rect`
  // (columns from the left, rows from the bottom), its mask cropped too;
  // null when the image cannot be edited.
  virtual IPdfImageXObject* CropImage(const PdfRect& rect) = 0;
  // Slot 26. True writes ImageMask true; false removes it. True.
  virtual bool SetImageMask(bool mask) = 0;
  // Slot 27. The Decode array (not owned by the result); null without.
  virtual IPdfArray* GetDecode() = 0;
};
