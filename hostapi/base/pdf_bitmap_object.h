#pragma once

// CPdfBitmapObject: the public bitmap object over a platform bitmap, owned
// or not. It reports the bitmap's format, size, pitch and pixels, clears
// and converts it, hands out a view on its alpha mask, and answers
// kPdfBitmapObjectId with the platform bitmap. A mask view holds a
// reference on the object whose mask it shows.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_renderer.h"
#include "hostapi/base/private_ids.h"

class CPdfiumBitmap;

class CPdfBitmapObject final : public CPdfRefCounted<IPdfBitmapObject> {
 public:
  CPdfBitmapObject(CPdfiumBitmap* bitmap, bool ownsBitmap, IPdfBitmapObject* parent = nullptr)
      : bitmap_(bitmap), ownsBitmap_(ownsBitmap), parent_(parent) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool Clear(uint32_t argb) override;
  bool ConvertFormat(uint32_t format) override;
  uint32_t GetFormat() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  uint32_t GetPitch() override;
  uint8_t* GetBuffer() override;
  IPdfBitmapObject* GetAlphaMask() override;

 private:
  ~CPdfBitmapObject() override;
  // The bitmap after clearing the last error; null with 0x80004003.
  CPdfiumBitmap* Bitmap();

  CPdfiumBitmap* bitmap_;
  bool ownsBitmap_;
  // The object whose alpha mask this one shows (one reference held).
  IPdfBitmapObject* parent_;
};

// A bitmap object over `bitmap`; null for null, and null with 0x8007000e
// when it cannot be allocated (an owned bitmap is destroyed then).
IPdfBitmapObject* NewPdfBitmapObject(CPdfiumBitmap* bitmap, bool ownsBitmap);
// The platform bitmap of a library bitmap object; null otherwise.
CPdfiumBitmap* GetPlatformBitmap(IPdfUnknown* object);

// A platform bitmap for any IPdfBitmapObject: a library object's own (not
// owned), or a new one over a host's pixels (slots 7 to 11, not copied: the
// host keeps them valid while the bitmap is used), owned by the result.
// Empty for null, and for a host bitmap whose buffer is null or whose
// format, sizes or pitch make no bitmap.
struct EngineBitmap {
  CPdfiumBitmap* bitmap = nullptr;
  std::unique_ptr<CPdfiumBitmap> owned;
};
EngineBitmap GetEngineBitmap(IPdfBitmapObject* object);
