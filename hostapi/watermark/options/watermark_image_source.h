#pragma once

// CWatermarkImageSource: an image of a document and its decoded pixels.
// Both are shared by reference, also with clones.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_watermark_source.h"

class CWatermarkImageSource final : public CPdfRefCounted<IPdfWatermarkImageSource> {
 public:
  uint32_t GetSourceType() override;
  IPdfWatermarkSource* Clone() override;
  // Equal images: the same object, or streams with the same raw bytes;
  // else equal bitmaps: the same object, or the same format, sizes and
  // row bytes.
  bool IsEqual(IPdfWatermarkSource* other) override;
  bool SetImage(IPdfImageXObject* image) override;
  IPdfImageXObject* GetImage() override;
  bool SetBitmap(IPdfBitmapObject* bitmap) override;
  IPdfBitmapObject* GetBitmap() override;

 private:
  ~CWatermarkImageSource() override = default;

  PdfRef<IPdfImageXObject> image_;
  PdfRef<IPdfBitmapObject> bitmap_;
};
