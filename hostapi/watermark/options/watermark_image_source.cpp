/*
 * Holds a document image, a bitmap, or both, and compares them by content. The comparison tries
 * the images first, by their encoded bytes, and turns to the bitmaps when that gives no match. The
 * helpers reach through the public objects to the engine objects behind them and report a
 * difference when there is no engine object to read.
 */
#include "hostapi/watermark/options/watermark_image_source.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "hostapi/base/pdf_bitmap_object.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "hostapi/watermark/options/keep_last_error.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"

namespace {

// The raw (still encoded) bytes of a library image; false for anything
// else or an image without stream.
bool RawBytes(IPdfImageXObject* image, std::vector<uint8_t>* out) {
  // The shared pointer keeps the engine image alive while its stream is read through the raw
  // pointer.
  const std::shared_ptr<CPdfiumImage> engine = GetEngineImageXObject(image);
  CPdfiumStream* stream = engine ? engine->GetStream() : nullptr;
  return stream && stream->GetRawData(out);
}

bool SameImages(IPdfImageXObject* a, IPdfImageXObject* b) {
  // The same object is equal to itself even when its raw bytes cannot be read, so this test comes
  // first.
  if (a == b) return true;
  std::vector<uint8_t> first;
  std::vector<uint8_t> second;
  // Both reads must succeed, otherwise two unreadable images would match as two empty vectors.
  // Since the bytes are still encoded, the same picture compressed in two ways counts as different
  // here.
  return RawBytes(a, &first) && RawBytes(b, &second) && first == second;
}

// Rows are compared over the shorter pitch; host pixels are read only
// when their sizes describe a bitmap.
bool SameBitmaps(IPdfBitmapObject* a, IPdfBitmapObject* b) {
  if (a == b) return true;
  // Both EngineBitmap values stay in scope until the end, because x and y are taken from them.
  const EngineBitmap first = GetEngineBitmap(a);
  const EngineBitmap second = GetEngineBitmap(b);
  const CPdfiumBitmap* x = first.bitmap;
  const CPdfiumBitmap* y = second.bitmap;
  if (!x || !y) return false;
  if (x->GetFormat() != y->GetFormat() || x->GetWidth() != y->GetWidth() || x->GetHeight() != y->GetHeight()) {
    return false;
  }
  // Rows of equal content may be stored with different pitches. With pitches of 400 and 416, the
  // first 400 bytes of each row are compared, so neither row is read past its end.
  const size_t row = static_cast<size_t>(std::min(x->GetPitch(), y->GetPitch()));
  for (int line = 0; line < x->GetHeight(); ++line) {
    if (std::memcmp(x->GetScanline(line), y->GetScanline(line), row) != 0) return false;
  }
  return true;
}

}  // namespace

uint32_t CWatermarkImageSource::GetSourceType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return kPdfImageSource;
}

IPdfWatermarkSource* CWatermarkImageSource::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CWatermarkImageSource;
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // Only references are copied. Setting another image on the clone leaves this source unchanged.
  clone->image_ = image_;
  clone->bitmap_ = bitmap_;
  return clone;
}

bool CWatermarkImageSource::IsEqual(IPdfWatermarkSource* other) {
  const CKeepLastError kept;
  if (!other || other->GetSourceType() != kPdfImageSource) return false;
  // The cast relies on the source type tested just above.
  auto* theirs = static_cast<IPdfWatermarkImageSource*>(other);
  PdfRef<IPdfImageXObject> theirImage(theirs->GetImage());
  // A mismatch is not final: images with different encoded bytes can still be equal through their
  // bitmaps.
  if (image_ && theirImage && SameImages(image_.Get(), theirImage.Get())) return true;
  PdfRef<IPdfBitmapObject> theirBitmap(theirs->GetBitmap());
  return bitmap_ && theirBitmap && SameBitmaps(bitmap_.Get(), theirBitmap.Get());
}

bool CWatermarkImageSource::SetImage(IPdfImageXObject* image) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!image) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  image_ = PdfRef<IPdfImageXObject>::Share(image);
  return true;
}

IPdfImageXObject* CWatermarkImageSource::GetImage() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return PdfRef<IPdfImageXObject>(image_).Detach();
}

bool CWatermarkImageSource::SetBitmap(IPdfBitmapObject* bitmap) {
  // This setter and its getter leave the last error alone, unlike the image pair.
  bitmap_ = PdfRef<IPdfBitmapObject>::Share(bitmap);
  return true;
}

IPdfBitmapObject* CWatermarkImageSource::GetBitmap() { return PdfRef<IPdfBitmapObject>(bitmap_).Detach(); }
