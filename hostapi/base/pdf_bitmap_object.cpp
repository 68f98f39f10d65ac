/*
 * Wraps platform bitmaps for hosts and turns host bitmaps back into platform ones. The accessors
 * fetch the bitmap through one helper that also sets the last error. Library objects are
 * recognised by a private id; GetEngineBitmap reads others through their public getters.
 */
#include "hostapi/base/pdf_bitmap_object.h"

#include <cstdint>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "hostapi/base/private_ids.h"

CPdfBitmapObject::~CPdfBitmapObject() {
  // This may destroy the parent and, with it, the mask shown here. That does no harm because a
  // mask view is made as not owning, so bitmap_ is not used afterwards.
  if (parent_) parent_->Release();
  if (ownsBitmap_) delete bitmap_;
}

IPdfBitmapObject* NewPdfBitmapObject(CPdfiumBitmap* bitmap, bool ownsBitmap) {
  if (!bitmap) return nullptr;
  auto* object = new (std::nothrow) CPdfBitmapObject(bitmap, ownsBitmap);
  if (!object) {
    if (ownsBitmap) delete bitmap;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}

CPdfiumBitmap* GetPlatformBitmap(IPdfUnknown* object) {
  void* out = nullptr;
  if (!object || !object->QueryInterface(kPdfBitmapObjectId, &out)) return nullptr;
  return static_cast<CPdfiumBitmap*>(out);
}

bool CPdfBitmapObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfBitmapObjectId)) return false;
  if (out) *out = bitmap_;
  return true;
}

CPdfiumBitmap* CPdfBitmapObject::Bitmap() {
  SetPdfLastError(bitmap_ ? PdfErrorCode::kSuccess : PdfErrorCode::kNullOutPointer);
  return bitmap_;
}

bool CPdfBitmapObject::Clear(uint32_t argb) {
  CPdfiumBitmap* bitmap = Bitmap();
  if (!bitmap) return false;
  bitmap->Clear(argb);
  return true;
}

bool CPdfBitmapObject::ConvertFormat(uint32_t format) {
  CPdfiumBitmap* bitmap = Bitmap();
  if (!bitmap) return false;
  if (!bitmap->ConvertFormat(format)) {
    // Replaces the success code that Bitmap() has just set.
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

uint32_t CPdfBitmapObject::GetFormat() {
  CPdfiumBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetFormat() : 0;
}

int32_t CPdfBitmapObject::GetWidth() {
  CPdfiumBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetWidth() : 0;
}

int32_t CPdfBitmapObject::GetHeight() {
  CPdfiumBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetHeight() : 0;
}

uint32_t CPdfBitmapObject::GetPitch() {
  CPdfiumBitmap* bitmap = Bitmap();
  return bitmap ? static_cast<uint32_t>(bitmap->GetPitch()) : 0;
}

uint8_t* CPdfBitmapObject::GetBuffer() {
  CPdfiumBitmap* bitmap = Bitmap();
  return bitmap ? bitmap->GetBuffer() : nullptr;
}

IPdfBitmapObject* CPdfBitmapObject::GetAlphaMask() {
  CPdfiumBitmap* bitmap = Bitmap();
  // A bitmap without a mask gives null with the last error at success, so null alone does not mean
  // failure.
  if (!bitmap || !bitmap->GetAlphaMask()) return nullptr;
  auto* view = new (std::nothrow) CPdfBitmapObject(bitmap->GetAlphaMask(), false, this);
  if (!view) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // Taken only once the view exists, because its constructor adds no reference but its destructor
  // releases one.
  AddRef();
  return view;
}

EngineBitmap GetEngineBitmap(IPdfBitmapObject* object) {
  EngineBitmap engine;
  if (!object) return engine;
  // A library object without a bitmap fails this test too, but its getters then report a null
  // buffer and the result stays empty.
  if (CPdfiumBitmap* own = GetPlatformBitmap(object)) {
    engine.bitmap = own;
    return engine;
  }
  const int32_t width = object->GetWidth();
  const int32_t height = object->GetHeight();
  const uint32_t format = object->GetFormat();
  const uint32_t pitch = object->GetPitch();
  uint8_t* pixels = object->GetBuffer();
  // The platform takes a signed pitch, which a larger value would not fit.
  if (!pixels || pitch > INT32_MAX) return engine;
  engine.owned = CPdfiumBitmap::Create(width, height, format, pixels, static_cast<int>(pitch));
  engine.bitmap = engine.owned.get();
  return engine;
}
