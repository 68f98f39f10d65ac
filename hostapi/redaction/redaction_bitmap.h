#pragma once

// CRedactionBitmap: one image being redacted. The image XObject is decoded
// on the first paint into a pixel image (its Mask or SMask folded in as an
// alpha plane), painted rectangle by rectangle, and written back as a new
// image XObject through the document's image list.

#include <cstdint>
#include <memory>

#include "api/public/pdf_geometry.h"
#include "platform/image/pixel_image.h"

class CRedactionColor;
class IPdfColorSpace;
class IPdfImage;
class IPdfImageXObject;

class CRedactionBitmap {
 public:
  // What the image is, which decides how it is written back.
  enum Kind : uint32_t {
    kImageMask = 0,   // ImageMask true: a stencil
    kWithMask = 1,    // combined with its Mask
    kWithAlpha = 2,   // with an SMask or an alpha channel of its own
    kPlain = 3,
  };

  CRedactionBitmap() = default;
  ~CRedactionBitmap();
  CRedactionBitmap(const CRedactionBitmap&) = delete;
  CRedactionBitmap& operator=(const CRedactionBitmap&) = delete;

  // Holds `image` and reads its colour space; false for null.
  bool SetImage(IPdfImageXObject* image);

  // Paints `rect` (in the object list's space) of the image drawn through
  // `matrix` with `paint`. Rows are counted from the top and a pixel is
  // painted when its centre lies inside. A matrix that cannot be inverted
  // paints the whole image. False when the image cannot be decoded or the
  // working memory cannot be had.
  bool PaintRect(const PdfRect& rect, const PdfMatrix& matrix, const CRedactionColor& paint);

  // The image to draw from now on (a new reference): `image` itself when
  // nothing was painted, else a new image XObject made through `images`;
  // null when that fails.
  IPdfImageXObject* BuildReplacement(IPdfImage* images);

  Kind GetKind() const { return kind_; }
  bool IsModified() const { return modified_; }
  const image::PixelImage* Pixels() const { return pixels_.get(); }

 private:
  bool Decode();
  bool PaintAxisAligned(const PdfMatrix& inverse, const PdfRect& rect, image::Color color);
  bool PaintRotated(const PdfMatrix& inverse, const PdfRect& rect, image::Color color);
  void PaintAll(image::Color color);
  image::Color PaintColor(const CRedactionColor& paint) const;

  Kind kind_ = kPlain;
  std::shared_ptr<image::PixelImage> pixels_;
  bool modified_ = false;
  bool decodeTried_ = false;
  IPdfColorSpace* colorSpace_ = nullptr;
  IPdfImageXObject* image_ = nullptr;
};
