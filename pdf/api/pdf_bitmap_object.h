#pragma once

// CPdfBitmapObject: the public bitmap object over a platform bitmap, owned
// or not. It reports the bitmap's format, size, pitch and pixels, clears
// and converts it, and answers kPdfBitmapObjectId with the platform bitmap.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_renderer.h"

class CPdfiumBitmap;

class CPdfBitmapObject final : public CPdfRefCounted<IPdfBitmapObject> {
 public:
  CPdfBitmapObject(CPdfiumBitmap* bitmap, bool ownsBitmap) : bitmap_(bitmap), ownsBitmap_(ownsBitmap) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool Clear(uint32_t argb) override;
  bool ConvertFormat(uint32_t format) override;
  uint32_t GetFormat() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  uint32_t GetPitch() override;
  uint8_t* GetBuffer() override;

 private:
  ~CPdfBitmapObject() override;
  // The bitmap after clearing the last error; null with 0x80004003.
  CPdfiumBitmap* Bitmap();

  CPdfiumBitmap* bitmap_;
  bool ownsBitmap_;
};

// A bitmap object over `bitmap`; null for null, and null with 0x8007000e
// when it cannot be allocated (an owned bitmap is destroyed then).
IPdfBitmapObject* NewPdfBitmapObject(CPdfiumBitmap* bitmap, bool ownsBitmap);
// The platform bitmap of a library bitmap object; null otherwise.
CPdfiumBitmap* GetPlatformBitmap(IPdfUnknown* object);
