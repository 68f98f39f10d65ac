#pragma once

// CImageEditContext: an image XObject decoded into an editable pixel image
// with the context of its Mask or SMask, its pixels changed (a rectangle
// erased, a rectangle cut out into a new image) and stored again through
// pdf/model's image encoder: DCT images as DCT, all others as Flate.
// Stencil masks keep their own samples and their Decode.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/public/pdf_color.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_ref.h"
#include "platform/image/pixel_image.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumImage;
class CPdfiumStream;

class CImageEditContext {
 public:
  // Kinds: 1 an ordinary image or a soft mask, 0 an image mask or the
  // stencil of a Mask entry.
  static constexpr int kKindMask = 0;
  static constexpr int kKindImage = 1;

  // Decodes `image` (and its mask) for editing. `space` (may be null) is
  // the image's colour space: DeviceGray, DeviceRGB, CalGray, CalRGB,
  // ICCBased and Indexed are taken, any other family is refused. False
  // for inline images, images without stream, refused depths and formats,
  // and images that do not decode.
  bool Load(std::shared_ptr<CPdfiumImage> image, IPdfColorSpace* space, int kind);
  // Erases the pixels of [left, right + 0.5) x [bottom, top + 0.5) (rows
  // counted from the top) in the image and in its mask (a Mask scaled to
  // its size). The colour argument is not used: the values written depend
  // on the kind and the colour space.
  bool EraseRect(const PdfRect& rect, IPdfColor* color);
  // A new image of the document holding the pixels inside the rectangle
  // (rows counted from the bottom), Flate-encoded, its mask cropped the
  // same way; null when nothing of the rectangle lies on the image or the
  // image cannot be stored.
  std::shared_ptr<CPdfiumImage> Crop(const PdfRect& rect);
  // Stores the pixels in the image's stream in place (same object number),
  // then those of the mask. False, nothing changed, for images whose
  // filters cannot be written again (none, or only ASCII, RunLength, JPX
  // or unknown ones) or when encoding fails.
  bool WriteBack();

  int GetKind() const { return kind_; }
  uint32_t GetCompressionKind() const { return compression_; }
  uint32_t GetBitmapFormat() const { return format_; }
  const image::PixelImage& GetPixels() const { return picture_; }
  const CImageEditContext* GetMaskContext() const { return mask_.get(); }

 private:
  bool LoadPixels();
  bool IsStencil() const { return stencil_; }
  // The pixel image as a platform-format bitmap for the encoder.
  bool EncodeInto(CPdfiumImage* image, bool resized) const;
  bool StoreStencilSamples(CPdfiumStream* stream) const;

  image::PixelImage picture_;
  int kind_ = kKindImage;
  int pitch_ = 0;
  int bitsPerComponent_ = 0;
  PdfRef<IPdfColorSpace> space_;
  uint32_t compression_ = 0;
  uint32_t format_ = 0;
  bool stencil_ = false;
  std::shared_ptr<CPdfiumImage> image_;
  std::unique_ptr<CImageEditContext> mask_;
  bool maskIsSoft_ = false;
};

// The compression kind of an image dictionary: 1 when its Filter (a name,
// or the first DCT or JPX name of an array) is DCT, 2 for JPX, else 0.
uint32_t ImageCompressionKind(const CPdfiumDictionary* dict, bool isInline);

// The samples of a pixel image as an image stream stores them: rows from
// the first, 1-bit images eight pixels to a byte (first pixel in the top
// bit, each row ending on a byte), 8-bit images one index per byte, 24-bit
// images red, green, blue.
std::vector<uint8_t> CopyImagePixels(const image::PixelImage& picture);
