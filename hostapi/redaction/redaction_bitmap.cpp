/*
 * Holds an image as editable pixels, paints redacted areas into them and turns the result into a
 * new image XObject. SetImage comes first; the first PaintRect decodes the image, folds its masks
 * into an alpha plane and records in kind_ what it found. PaintRect then fills the area directly
 * when the image is drawn upright or at a quarter turn, and through a rasterised mask otherwise.
 * BuildReplacement uses kind_ and the source's compression to choose an encoding like the
 * source's, and while modified_ is unset it hands back the source image itself.
 */
#include "hostapi/redaction/redaction_bitmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "api/public/pdf_buffer.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "hostapi/base/geometry_helpers.h"
#include "hostapi/base/memory_stream.h"
#include "hostapi/redaction/bitmap_stream.h"
#include "hostapi/redaction/redaction_color.h"
#include "hostapi/redaction/redaction_geometry.h"
#include "hostapi/redaction/redaction_limits.h"
#include "platform/image/resample.h"
#include "platform/pdf/codec/jpeg_encoder.h"
#include "platform/pdf/codec/jpx_encoder.h"
#include "platform/raster/bitmap_context.h"
#include "platform/raster/limits.h"
#include "platform/raster/path.h"

namespace {

using image::Color;
using image::PixelImage;

constexpr double kAxisTolerance = 0.000001;

// The product is formed in 64 bits, since 70000 by 70000 is 4.9 billion pixels and would overflow
// an int. Zero and negative sizes are refused too, which lets callers cast the sizes to unsigned
// afterwards.
bool FitsLimits(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width * height <= redaction_limits::kMaxImagePixels;
}

// The pixels of a bitmap object as a 24-bit image, with an alpha plane
// when the bitmap carries alpha. Null when it cannot be read.
std::unique_ptr<PixelImage> ColourPixels(IPdfBitmapObject* bitmap, bool* hasAlpha) {
  *hasAlpha = false;
  // The format is read before the conversion, because the alpha test below concerns the bitmap as
  // it came and not its RGBA form.
  const uint32_t format = bitmap->GetFormat();
  if (format != kPdfBitmapRgba && !bitmap->ConvertFormat(kPdfBitmapRgba)) return nullptr;
  const int32_t width = bitmap->GetWidth(), height = bitmap->GetHeight();
  const uint32_t pitch = bitmap->GetPitch();
  const uint8_t* buffer = bitmap->GetBuffer();
  // FitsLimits runs before the pitch test, so the width is positive when it is cast. A row of 100
  // pixels needs a pitch of at least 400 bytes.
  if (!buffer || !FitsLimits(width, height) || pitch < static_cast<uint32_t>(width) * 4) return nullptr;
  auto out = std::make_unique<PixelImage>();
  if (out->CreateFromArray(buffer, width, height, 32, static_cast<int>(pitch)) != image::Status::kOk) return nullptr;
  *hasAlpha = (format & 0x200) != 0 && out->AlphaIsValid();
  if (!*hasAlpha) out->AlphaDelete();
  return out;
}

// The mask's alpha values as an 8-bit gray image: from a stencil's
// coverage bits (set: 255) or from a soft mask's gray.
std::unique_ptr<PixelImage> MaskValues(IPdfImageXObject* mask) {
  PdfRef<IPdfBitmapObject> bitmap(mask->GetBitmap());
  if (!bitmap) return nullptr;
  const bool stencil = mask->IsImageMask();
  auto out = std::make_unique<PixelImage>();
  if (stencil) {
    if (bitmap->GetFormat() != kPdfBitmapMask1 && !bitmap->ConvertFormat(kPdfBitmapMask1)) return nullptr;
    const int32_t width = bitmap->GetWidth(), height = bitmap->GetHeight();
    const uint8_t* buffer = bitmap->GetBuffer();
    const uint32_t pitch = bitmap->GetPitch();
    if (!buffer || !FitsLimits(width, height) || pitch < (static_cast<uint32_t>(width) + 7) / 8) return nullptr;
    if (out->Create(width, height, 8) != image::Status::kOk) return nullptr;
    out->SetGrayPalette();
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = buffer + static_cast<size_t>(y) * pitch;
      for (int32_t x = 0; x < width; ++x) {
        // Bits run from the high end of each byte: x = 10 reads byte 1 and shifts it right by 5.
        const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
        out->SetPixelIndex(x, y, set ? 255 : 0);
      }
    }
    return out;
  }
  bool hasAlpha = false;
  std::unique_ptr<PixelImage> colour = ColourPixels(bitmap.Get(), &hasAlpha);
  if (!colour) return nullptr;
  if (out->Create(colour->Width(), colour->Height(), 8) != image::Status::kOk) return nullptr;
  out->SetGrayPalette();
  for (int y = 0; y < colour->Height(); ++y) {
    for (int x = 0; x < colour->Width(); ++x) out->SetPixelIndex(x, y, colour->GetPixelColor(x, y, false).r);
  }
  return out;
}

// Brings the picture to the given size. It is replaced only on success, so after a failure the
// caller still has the old one.
bool ResampleTo(std::unique_ptr<PixelImage>* picture, int width, int height) {
  if ((*picture)->Width() == width && (*picture)->Height() == height) return true;
  auto resampled = std::make_unique<PixelImage>();
  if (image::Resample(**picture, width, height, resampled.get()) != image::Status::kOk) return false;
  *picture = std::move(resampled);
  return true;
}

// The base image with the mask's values as its alpha plane; sizes are
// brought to the larger of both first.
std::unique_ptr<PixelImage> Combine(std::unique_ptr<PixelImage> base, std::unique_ptr<PixelImage> mask) {
  if (!base || !mask) return nullptr;
  const int width = std::max(base->Width(), mask->Width());
  const int height = std::max(base->Height(), mask->Height());
  // Checked again because the joint size can exceed the limit when neither image does: 200 by 100
  // and 100 by 300 combine to 200 by 300.
  if (!FitsLimits(width, height)) return nullptr;
  base->AlphaDelete();
  if (!ResampleTo(&base, width, height) || !ResampleTo(&mask, width, height)) return nullptr;
  if (base->AlphaCreate() != image::Status::kOk) return nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) base->AlphaSet(x, y, mask->GetPixelGray(x, y));
  }
  return base;
}

bool AxisAligned(const PdfMatrix& m) { return std::fabs(m.b) < kAxisTolerance || std::fabs(m.a) < kAxisTolerance; }

// Rounds to the nearest pixel edge within 0..limit. The first clamp keeps huge values out of the
// cast to int, which would be undefined for them: with a limit of 100, 12.5 gives 13, 1e12 gives
// 100 and -5 gives 0.
int PixelEdge(double value, int limit) {
  const double clamped = std::clamp(value, -1.0, static_cast<double>(limit) + 1);
  return std::clamp(static_cast<int>(std::trunc(clamped + 0.5)), 0, limit);
}

// The bytes the image's stream takes in the file (serialised with its
// dictionary); 0 when it cannot be written out.
int64_t StoredSize(IPdfImageXObject* image) {
  PdfRef<IPdfBuffer> saved(image->SaveToBuffer());
  return saved ? saved->GetSize() : 0;
}

// The JPEG qualities a re-encoding tries, best first: the first result not
// larger than the stored image is kept, else the last one.
constexpr int kJpegQualities[] = {85, 75, 60, 45, 30, 15};
// JPEG 2000 is tried at this quality, then at the rate that fits the
// stored size, a little lower each time the container does not fit.
constexpr int kJpxQuality = 85;
constexpr double kJpxTargetShares[] = {0.97, 0.9, 0.8, 0.6};

// The pixels as rows of 8-bit samples without padding: one gray byte, or
// three in the order `bgr` asks for.
std::vector<uint8_t> PackedSamples(const PixelImage& pixels, bool gray, bool bgr) {
  const int width = pixels.Width(), height = pixels.Height();
  const size_t components = gray ? 1 : 3;
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * components);
  uint8_t* at = out.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = pixels.GetPixelColor(x, y, false);
      if (gray) {
        *at++ = c.r;
      } else {
        *at++ = bgr ? c.b : c.r;
        *at++ = c.g;
        *at++ = bgr ? c.r : c.b;
      }
    }
  }
  return out;
}

// The pixels encoded as JPEG (`jpx` false) or lossy JPEG 2000, no larger
// than `limit` bytes where the encoder gets there (a limit of 0 takes the
// best quality). Empty when the encoder fails.
std::vector<uint8_t> EncodeLossy(const PixelImage& pixels, bool gray, bool jpx, int64_t limit) {
  const int width = pixels.Width(), height = pixels.Height();
  // The JPEG encoder is fed BGR samples and the JPEG 2000 encoder RGB, hence `!jpx`.
  const std::vector<uint8_t> samples = PackedSamples(pixels, gray, !jpx);
  const int components = gray ? 1 : 3;
  const int stride = width * components;
  const auto fits = [limit](const std::vector<uint8_t>& data) {
    return limit <= 0 || static_cast<int64_t>(data.size()) <= limit;
  };
  std::vector<uint8_t> data;
  if (jpx) {
    if (!PdfiumEncodeJpx(samples.data(), width, height, components, stride, false, kJpxQuality, &data)) return {};
    for (double share : kJpxTargetShares) {
      if (fits(data)) break;
      // For a stored size of 100000 bytes the targets are 97000, 90000, 80000 and 60000. If none
      // fits, the last result is returned although it is larger. A limit so small that the target
      // becomes 0 fails.
      const auto target = static_cast<size_t>(static_cast<double>(limit) * share);
      if (target == 0 || !PdfiumEncodeJpx(samples.data(), width, height, components, stride, false, kJpxQuality,
                                          &data, target)) {
        return {};
      }
    }
    return data;
  }
  // With a limit of 50000 and results of 80000, 60000 and 48000 bytes, the loop stops at quality
  // 60. When no quality fits, the result of the lowest one is kept.
  for (int quality : kJpegQualities) {
    if (!PdfiumEncodeJpeg(samples.data(), width, height, stride, gray ? PdfiumJpegInput::kGray : PdfiumJpegInput::kBgr,
                          quality, &data)) {
      return {};
    }
    if (fits(data)) break;
  }
  return data;
}

// The pixels as bilevel rows, 32-bit aligned, a set bit where the pixel
// is dark (its luminance below mid-gray): a red fill paints black.
std::vector<uint8_t> BilevelRows(const PixelImage& pixels, size_t* stride) {
  // The row length is rounded up to whole 32-bit words: 33 pixels take 8 bytes.
  const int width = pixels.Width(), height = pixels.Height();
  *stride = (static_cast<size_t>(width) + 31) / 32 * 4;
  std::vector<uint8_t> rows(*stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + *stride * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x) {
      const Color c = pixels.GetPixelColor(x, y, false);
      // Integer weights that add up to 1000: pure red gives 255 * 299 / 1000 = 76, which is below
      // 128 and sets the bit.
      const int luma = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
      if (luma < 128) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return rows;
}

}  // namespace

CRedactionBitmap::~CRedactionBitmap() {
  if (image_) image_->Release();
  if (colorSpace_) colorSpace_->Release();
}

// Takes its own reference to the image before the old one is released, in case both are the same.
// The colour space is stored without AddRef yet released later, so GetColorSpace has to hand over
// a reference.
bool CRedactionBitmap::SetImage(IPdfImageXObject* image) {
  if (!image) return false;
  image->AddRef();
  if (image_) image_->Release();
  image_ = image;
  if (colorSpace_) colorSpace_->Release();
  colorSpace_ = image->GetColorSpace();
  return true;
}

// Fills pixels_ and kind_ from the image on first use. decodeTried_ keeps an image that failed
// from being decoded again for every further area.
bool CRedactionBitmap::Decode() {
  if (pixels_) return true;
  if (decodeTried_ || !image_) return false;
  decodeTried_ = true;
  PdfRef<IPdfBitmapObject> bitmap(image_->GetBitmap());
  if (!bitmap) return false;
  if (image_->IsImageMask()) {
    // Coverage bits: 1 where the stencil paints.
    kind_ = kImageMask;
    if (bitmap->GetFormat() != kPdfBitmapMask1 && !bitmap->ConvertFormat(kPdfBitmapMask1)) return false;
    const int32_t width = bitmap->GetWidth(), height = bitmap->GetHeight();
    const uint8_t* buffer = bitmap->GetBuffer();
    const uint32_t pitch = bitmap->GetPitch();
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    if (!buffer || !FitsLimits(width, height) || pitch < rowBytes) return false;
    auto picture = std::make_shared<PixelImage>();
    if (picture->Create(width, height, 1) != image::Status::kOk) return false;
    // Index 1 is black so that the black PaintColor gives for stencils lands on the covering
    // index.
    picture->SetPaletteColor(0, Color{255, 255, 255, 255});
    picture->SetPaletteColor(1, Color{0, 0, 0, 255});
    for (int32_t y = 0; y < height; ++y) {
      // Rows are copied one by one, because the source pitch and the row length of the picture may
      // differ.
      std::copy_n(buffer + static_cast<size_t>(y) * pitch, rowBytes, picture->Row(y));
    }
    pixels_ = std::move(picture);
    return true;
  }
  bool hasAlpha = false;
  std::unique_ptr<PixelImage> base = ColourPixels(bitmap.Get(), &hasAlpha);
  if (!base) return false;
  if (PdfRef<IPdfImageXObject> mask{image_->GetMask()}) {
    base = Combine(std::move(base), MaskValues(mask.Get()));
    if (!base) return false;
    kind_ = kWithMask;
  }
  // The soft mask comes second and so wins: Combine throws away the alpha that an explicit mask
  // left.
  if (PdfRef<IPdfImageXObject> soft{image_->GetSoftMask()}) {
    base = Combine(std::move(base), MaskValues(soft.Get()));
    if (!base) return false;
    kind_ = kWithAlpha;
  }
  // The bitmap's own alpha counts only when no mask has replaced it.
  if (kind_ == kPlain && hasAlpha) kind_ = kWithAlpha;
  pixels_ = std::shared_ptr<PixelImage>(base.release());
  return true;
}

Color CRedactionBitmap::PaintColor(const CRedactionColor& paint) const {
  // A stencil is painted where it covers: its coverage index 1.
  if (kind_ == kImageMask) return Color{0, 0, 0, 255};
  return Color{paint.Red(), paint.Green(), paint.Blue(), 255};
}

// Used when the matrix has no inverse: nothing tells which pixels lie under the area, so the whole
// picture is painted.
void CRedactionBitmap::PaintAll(Color color) {
  for (int y = 0; y < pixels_->Height(); ++y) pixels_->DrawLine(0, y, pixels_->Width() - 1, y, color, true);
  modified_ = true;
}

// Paints the area as a block of whole pixels. The inverse matrix takes it into the unit square,
// whose top edge is pixel row 0. For a 200 by 100 image drawn at 200 by 100 from the origin, an
// area of x 50..100 and y 25..75 covers columns 50 to 99 and rows 25 to 74.
bool CRedactionBitmap::PaintAxisAligned(const PdfMatrix& inverse, const PdfRect& rect, Color color) {
  const int width = pixels_->Width(), height = pixels_->Height();
  const PdfRect unit = NormalizedRect(TransformRect(inverse, rect));
  // Unit square to pixels, rows counted from the top.
  const double l = static_cast<double>(unit.left) * width, r = static_cast<double>(unit.right) * width;
  const double b = (1.0 - static_cast<double>(unit.top)) * height, t = (1.0 - static_cast<double>(unit.bottom)) * height;
  // An area under one pixel wide or high paints nothing and still returns true. The negated
  // comparison also sends NaN this way.
  if (!(r - l >= 1) || !(t - b >= 1)) return true;
  const int x0 = PixelEdge(l, width), x1 = PixelEdge(r, width);
  const int y0 = PixelEdge(b, height), y1 = PixelEdge(t, height);
  for (int y = y0; y < y1; ++y) {
    if (x1 > x0) pixels_->DrawLine(x0, y, x1 - 1, y, color, true);
  }
  modified_ = true;
  return true;
}

// Rasterises the area into a scratch buffer of the image's size and then paints the pixels it
// touched. pixels_ is changed only in the last loop, so a failure on the way leaves the picture as
// it was.
bool CRedactionBitmap::PaintRotated(const PdfMatrix& inverse, const PdfRect& rect, Color color) {
  const int width = pixels_->Width(), height = pixels_->Height();
  if (width > raster::kMaxContextSide || height > raster::kMaxContextSide) return false;
  raster::Path path;
  path.AddRect(rect.left, rect.bottom, static_cast<double>(rect.right) - rect.left,
               static_cast<double>(rect.top) - rect.bottom);
  const raster::AffineMatrix toUnit{inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f};
  const raster::Path pixels = path.Transformed(toUnit.Then(raster::AffineMatrix::Scale(width, height)));
  // Which pixels the area covers: a white fill over a black buffer.
  std::vector<uint32_t> buffer;
  try {
    buffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::unique_ptr<raster::BitmapContext> context =
      raster::BitmapContext::Create(reinterpret_cast<uint8_t*>(buffer.data()), width, height, width * 4,
                                    raster::PixelLayout::kRgb24);
  if (!context) return false;
  context->SetFillColor(1, 1, 1, 1);
  if (!context->FillPath(pixels)) return false;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      // Any colour left by the white fill counts, so a pixel covered only in part is painted in
      // full.
      if (row[x] & 0xFFFFFF) pixels_->SetPixelColor(x, y, color, true);
    }
  }
  modified_ = true;
  return true;
}

// `matrix` maps the unit square of the image into the space of `rect`. False means that nothing
// was painted.
bool CRedactionBitmap::PaintRect(const PdfRect& rect, const PdfMatrix& matrix, const CRedactionColor& paint) {
  if (!Decode()) return false;
  const Color color = PaintColor(paint);
  PdfMatrix inverse;
  if (!InvertPublicMatrix(matrix, &inverse)) {
    PaintAll(color);
    return true;
  }
  if (AxisAligned(matrix)) return PaintAxisAligned(inverse, rect, color);
  return PaintRotated(inverse, rect, color);
}

// A non-null result carries a reference for the caller: AddRef provides it for the unchanged
// source, Detach for an image assembled here. Null results when no image was set, `images` is
// missing, or an encoding or mask step fails.
IPdfImageXObject* CRedactionBitmap::BuildReplacement(IPdfImage* images) {
  if (!modified_ || !pixels_) {
    if (image_) image_->AddRef();
    return image_;
  }
  if (!images) return nullptr;
  const int width = pixels_->Width(), height = pixels_->Height();
  if (kind_ == kImageMask) {
    // The coverage bits as the rows of a stencil: the bilevel encoding
    // stores 1 bits as samples that paint.
    PdfRef<CBitmapStream> rows(new CBitmapStream(pixels_->Bits(), static_cast<int64_t>(pixels_->BufferSize())));
    return images->AddBilevelImage(rows.Get(), false, pixels_->Stride(), width, height, false, true);
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const bool gray = colorSpace_ && colorSpace_->GetFamily() == 1;
  // Only an image without masks goes this way, because no soft mask is attached here.
  if (kind_ == kPlain && gray && image_->GetBitsPerComponent() == 1) {
    // A bilevel scan stays bilevel: its painted pixels are black or white.
    size_t stride = 0;
    std::vector<uint8_t> bits = BilevelRows(*pixels_, &stride);
    PdfRef<CBitmapStream> rows(new CBitmapStream(bits.data(), static_cast<int64_t>(bits.size())));
    return images->AddBilevelImage(rows.Get(), false, static_cast<int64_t>(stride), width, height, false, false);
  }
  const uint32_t compression = image_->GetCompressionKind();
  if (compression == 1 || compression == 2) {
    // A JPEG or JPEG 2000 image is encoded the same way again, no larger
    // than it was stored where a quality allows it; its mask, when it has
    // one, follows below.
    std::vector<uint8_t> data = EncodeLossy(*pixels_, gray, compression == 2, StoredSize(image_));
    if (data.empty()) return nullptr;
    PdfRef<CMemoryStream> encoded(new CMemoryStream(std::move(data)));
    PdfRef<IPdfImageXObject> made(compression == 2 ? images->AddJpxImage(encoded.Get())
                                                    : images->AddJpegImage(encoded.Get()));
    if (!made) return nullptr;
    if (kind_ == kWithMask || kind_ == kWithAlpha) {
      std::vector<uint8_t> alpha(count);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) alpha[static_cast<size_t>(y) * width + x] = pixels_->GetPixelColor(x, y, true).a;
      }
      PdfRef<CMemoryStream> values(new CMemoryStream(std::move(alpha)));
      PdfRef<IPdfImageXObject> soft(images->AddImage(0, kPdfImageGray, values.Get(), width, height));
      // If the mask cannot be attached, the new image is dropped rather than returned without its
      // transparency.
      if (!soft || !made->SetSoftMask(soft.Get())) return nullptr;
    }
    return made.Detach();
  }
  if (kind_ == kPlain && gray) {
    std::vector<uint8_t> gray(count);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) gray[static_cast<size_t>(y) * width + x] = pixels_->GetPixelColor(x, y, false).r;
    }
    PdfRef<CBitmapStream> rows(new CBitmapStream(gray.data(), static_cast<int64_t>(gray.size())));
    return images->AddRawImage(rows.Get(), false, width, kPdfImageGray, width, height, 8);
  }
  // What remains, such as masked images stored neither as JPEG nor as JPEG 2000, is written as
  // 8-bit RGB. An explicit mask and a soft mask both come back as a gray soft mask.
  std::vector<uint8_t> rgb(count * 3), alpha(count);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = pixels_->GetPixelColor(x, y, true);
      // With a width of 100, pixel (5, 2) has index 205 and takes RGB bytes 615 to 617.
      const size_t at = static_cast<size_t>(y) * width + x;
      rgb[at * 3] = c.r;
      rgb[at * 3 + 1] = c.g;
      rgb[at * 3 + 2] = c.b;
      alpha[at] = c.a;
    }
  }
  PdfRef<CMemoryStream> colour(new CMemoryStream(std::move(rgb)));
  PdfRef<IPdfImageXObject> made(images->AddImage(0, kPdfImageRgb, colour.Get(), width, height));
  if (!made) return nullptr;
  if (kind_ == kWithMask || kind_ == kWithAlpha) {
    PdfRef<CMemoryStream> values(new CMemoryStream(std::move(alpha)));
    PdfRef<IPdfImageXObject> soft(images->AddImage(0, kPdfImageGray, values.Get(), width, height));
    if (!soft || !made->SetSoftMask(soft.Get())) return nullptr;
  }
  return made.Detach();
}
