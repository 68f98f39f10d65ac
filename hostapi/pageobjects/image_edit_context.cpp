/*
 * Decodes an image into a pixel buffer, erases or cuts rectangles there, and encodes the result
 * back into a stream. Loading comes first, since the other operations refuse to run without an
 * image and valid pixels. A mask is held as a nested context of the same type, so loading,
 * erasing, cropping and storing each repeat themselves on it. Erasing changes only the buffers;
 * the document changes when the pixels are written back or when a crop adds a new stream object.
 * Stencils bypass the image encoder and are stored as bare one-bit samples.
 */
#include "hostapi/pageobjects/image_edit_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "pdf/model/image_stream_encoder.h"
#include "pdf/model/stream_filter_list.h"
#include "hostapi/pageobjects/image_filter_chain.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// A coordinate cut toward zero into the range [0, limit] (NaN gives 0).
int ClampedTrunc(double value, int limit) {
  // The negated test also catches NaN, since comparisons with NaN are false. Together with the
  // limit test it leaves only values that fit an int for the cast; 7.9 with limit 100 gives 7.
  if (!(value > 0)) return 0;
  if (value >= limit) return limit;
  return static_cast<int>(value);
}

bool IsAcceptedFamily(uint32_t family) {
  using F = PdfiumColorSpaceFamily;
  switch (static_cast<F>(family)) {
    case F::kDeviceGray:
    case F::kDeviceRGB:
    case F::kCalGray:
    case F::kCalRGB:
    case F::kICCBased:
    case F::kIndexed:
      return true;
    default:
      return false;
  }
}

bool IsAcceptedFormat(uint32_t format) {
  switch (format) {
    case fmt::k1bpp:
    case fmt::k8bpp:
    case fmt::kRgb:
    case fmt::kRgb32:
    case fmt::k1bppMask:
    case fmt::k8bppMask:
    case fmt::k8bppAlpha:
    case fmt::kRgba:
      return true;
    default:
      return false;
  }
}

// Decodes an image. A stencil mask is decoded as the one-bit gray image of
// its own samples (its Decode not applied), so that its samples and its
// Decode stay as they are stored.
std::unique_ptr<CPdfiumBitmap> DecodeImage(CPdfiumImage* image, bool stencil) {
  CPdfiumStream* stream = image->GetStream();
  CPdfiumImageLoadOptions options;
  // The mask is edited in a context of its own, so it must not be mixed into these pixels.
  options.ignoreMasks = true;
  options.colorSpaces = CPdfiumPageDataCache::Get(image->GetDocument());
  CPdfiumImageLoader loader;
  if (!stencil) {
    if (loader.Load(stream, options) != PdfiumImageLoadStatus::kDone) return nullptr;
    return loader.DetachBitmap();
  }
  // Works on a clone, so the stored dictionary keeps its ImageMask and Decode entries. Clone hands
  // over ownership as a base pointer, which is released and wrapped again as a dictionary.
  auto dict = std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(stream->GetDict()->Clone().release()));
  dict->RemoveFor("ImageMask");
  dict->RemoveFor("Decode");
  dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
  std::vector<uint8_t> raw;
  // The clone still has its Filter entries, so the bytes are passed on in their encoded form and
  // the loader decodes them.
  if (!stream->GetRawData(&raw)) return nullptr;
  CPdfiumStream copy(std::move(dict));
  copy.InitMemoryData(std::move(raw));
  if (loader.Load(&copy, options) != PdfiumImageLoadStatus::kDone) return nullptr;
  return loader.DetachBitmap();
}

// The pixel image as a bitmap of the platform: 1 bit and 8 bits with
// their palette (8-bit gray ramps as plain gray), 24 bits B, G, R.
std::unique_ptr<CPdfiumBitmap> BitmapOf(const image::PixelImage& picture) {
  uint32_t format = 0;
  switch (picture.Bpp()) {
    case 1:
      format = fmt::k1bpp;
      break;
    case 8:
      format = fmt::k8bpp;
      break;
    case 24:
      format = fmt::kRgb;
      break;
    default:
      return nullptr;
  }
  std::unique_ptr<CPdfiumBitmap> bitmap = CPdfiumBitmap::Create(picture.Width(), picture.Height(), format);
  if (!bitmap) return nullptr;
  // The two row lengths may be padded differently; copying the shorter one stays inside both
  // buffers.
  const size_t rowBytes = std::min(static_cast<size_t>(bitmap->GetPitch()), static_cast<size_t>(picture.Stride()));
  for (int y = 0; y < picture.Height(); ++y) std::memcpy(bitmap->GetScanline(y), picture.Row(y), rowBytes);
  if (picture.Bpp() == 1 || (picture.Bpp() == 8 && !picture.HasGrayRampPalette())) {
    std::vector<uint32_t> palette;
    for (int i = 0; i < picture.PaletteSize(); ++i) {
      const image::Color c = picture.GetPaletteColor(i);
      // Packs opaque ARGB: red 0x12, green 0x34, blue 0x56 gives 0xFF123456.
      palette.push_back(0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    }
    bitmap->SetPalette(std::move(palette));
  }
  return bitmap;
}

// The Decode array's element 1 as an integer; -1 without a Decode array.
int DecodeHigh(const CPdfiumDictionary* dict) {
  // For a one-component image, element 1 is the value that the highest sample maps to: [0 1] gives
  // 1 and [1 0] gives 0.
  const CPdfiumArray* decode = dict ? dict->GetArrayFor("Decode") : nullptr;
  if (!decode || decode->GetCount() < 2) return -1;
  return static_cast<int>(decode->GetNumberAt(1));
}

CPdfiumDictionary* CloneDict(const CPdfiumDictionary* dict) {
  return static_cast<CPdfiumDictionary*>(dict->Clone().release());
}

}  // namespace

uint32_t ImageCompressionKind(const CPdfiumDictionary* dict, bool isInline) {
  const CPdfiumObject* filter = dict ? dict->GetDirectObjectFor(isInline ? "F" : "Filter") : nullptr;
  // Inline images may use the short key or the full one. In a stream dictionary F means an
  // external file, so it is read only for inline images.
  if (!filter && dict && isInline) filter = dict->GetDirectObjectFor("Filter");
  if (!filter) return 0;
  auto kindOf = [](const CPdfiumObject* name) -> uint32_t {
    const CPdfiumObject* direct = name ? name->GetDirect() : nullptr;
    if (!direct || !direct->IsName()) return 0;
    const CPdfiumByteString text = direct->GetString();
    if (text == "DCT" || text == "DCTDecode") return 1;
    if (text == "JPXDecode") return 2;
    return 0;
  };
  // A single name is classified directly. In an array, names of other filters count as 0 and are
  // passed over, so [ASCII85Decode DCTDecode] gives 1.
  if (filter->IsName()) return kindOf(filter);
  if (!filter->IsArray()) return 0;
  const CPdfiumArray* filters = filter->AsArray();
  for (size_t i = 0; i < filters->GetCount(); ++i) {
    if (const uint32_t kind = kindOf(filters->GetObjectAt(i))) return kind;
  }
  return 0;
}

std::vector<uint8_t> CopyImagePixels(const image::PixelImage& picture) {
  const size_t width = static_cast<size_t>(std::max(picture.Width(), 0));
  const size_t height = static_cast<size_t>(std::max(picture.Height(), 0));
  const int bpp = picture.Bpp();
  // Stays empty for depths other than 1, 8 and 24, and callers take an empty result as failure or
  // as no data.
  std::vector<uint8_t> out;
  if (bpp == 1) {
    const size_t rowBytes = (width + 7) / 8;
    out.assign(rowBytes * height, 0);
    for (size_t y = 0; y < height; ++y) {
      uint8_t* row = out.data() + rowBytes * y;
      for (size_t x = 0; x < width; ++x) {
        if (picture.GetPixelIndex(static_cast<int>(x), static_cast<int>(y)) & 1) {
          // The buffer starts zeroed, so only set pixels are written. With width 10 a row takes 2
          // bytes, and pixel 9 is bit 0x40 of the second byte.
          row[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
        }
      }
    }
  } else if (bpp == 8) {
    out.assign(width * height, 0);
    // Copies exactly the width, which drops any row padding of the pixel image.
    for (size_t y = 0; y < height; ++y) std::memcpy(out.data() + width * y, picture.Row(static_cast<int>(y)), width);
  } else if (bpp == 24) {
    out.assign(width * height * 3, 0);
    for (size_t y = 0; y < height; ++y) {
      const uint8_t* src = picture.Row(static_cast<int>(y));
      uint8_t* dst = out.data() + width * 3 * y;
      for (size_t x = 0; x < width; ++x) {
        // The pixel image holds blue first, so the outer two channels change places.
        dst[3 * x] = src[3 * x + 2];
        dst[3 * x + 1] = src[3 * x + 1];
        dst[3 * x + 2] = src[3 * x];
      }
    }
  }
  return out;
}

bool CImageEditContext::Load(std::shared_ptr<CPdfiumImage> image, IPdfColorSpace* space, int kind) {
  if (!image || image->IsInline() || !image->GetStream() || !image->GetDict() || !image->GetDocument()) return false;
  const CPdfiumDictionary* dict = image->GetDict();
  // The image's own ImageMask entry overrides the kind the caller passed.
  kind_ = dict->GetBooleanFor("ImageMask", false) ? kKindMask : kind;
  if (space && !IsAcceptedFamily(space->GetFamily())) return false;
  space_ = PdfRef<IPdfColorSpace>::Share(space);
  compression_ = ImageCompressionKind(dict, false);
  stencil_ = dict->GetBooleanFor("ImageMask", false);
  // The dictionary pointer taken above stays usable after the move, because the member now keeps
  // the image alive.
  image_ = std::move(image);
  if (!LoadPixels()) return false;

  // A Mask stream is preferred, and SMask is looked at only without one. A Mask that is a colour
  // key array is not a stream and so does not count here.
  CPdfiumStream* maskStream = dict->GetStreamFor("Mask");
  maskIsSoft_ = false;
  if (!maskStream) {
    maskStream = dict->GetStreamFor("SMask");
    maskIsSoft_ = maskStream != nullptr;
  }
  if (!maskStream) return true;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(image_->GetDocument());
  std::shared_ptr<CPdfiumImage> maskImage = cache ? cache->GetImage(maskStream) : nullptr;
  // A mask for which no image can be had is ignored and the load succeeds, but a mask image that
  // then fails to load makes the whole load fail.
  if (!maskImage) return true;
  mask_ = std::make_unique<CImageEditContext>();
  // A soft mask is loaded as an ordinary image and a stencil as a mask, which decides the values
  // that erasing writes.
  if (!mask_->Load(std::move(maskImage), space, maskIsSoft_ ? kKindImage : kKindMask)) {
    mask_.reset();
    return false;
  }
  return true;
}

bool CImageEditContext::LoadPixels() {
  std::unique_ptr<CPdfiumBitmap> bitmap = DecodeImage(image_.get(), stencil_);
  if (!bitmap) return false;
  pitch_ = bitmap->GetPitch();
  format_ = bitmap->GetFormat();
  bitsPerComponent_ = image_->GetDict()->GetIntegerFor("BitsPerComponent");
  // The format is checked before the buffer is copied, so a refused format never reaches the pixel
  // image.
  if (!IsAcceptedFormat(format_)) return false;
  const int bpp = bitmap->GetBPP();
  if (picture_.CreateFromArray(bitmap->GetBuffer(), bitmap->GetWidth(), bitmap->GetHeight(), bpp, pitch_) !=
      image::Status::kOk) {
    return false;
  }
  // Palette entries are copied with full opacity, whatever alpha the bitmap's palette holds.
  if (!bitmap->HasAlpha() && (bpp == 1 || bpp == 8)) {
    for (int i = 0; i < picture_.PaletteSize(); ++i) {
      const uint32_t argb = bitmap->GetPaletteArgb(i);
      picture_.SetPaletteColor(i, {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                   static_cast<uint8_t>(argb), 255});
    }
  }
  const int depth = picture_.Bpp();
  return depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

bool CImageEditContext::EraseRect(const PdfRect& rect, IPdfColor* color) {
  if (!image_ || !image_->GetDict() || !image_->GetDocument() || !picture_.IsValid()) return false;
  const int width = picture_.Width();
  const int height = picture_.Height();
  const int x0 = ClampedTrunc(rect.left, width);
  // Left and bottom are cut down, while right and top get 0.5 first, so 10.4 ends before pixel 10
  // and 10.6 before pixel 11. Clamping to the image size keeps the loops inside the buffer, and a
  // rectangle wholly outside erases nothing. The sum is done in double to avoid float rounding.
  const int x1 = ClampedTrunc(static_cast<double>(rect.right) + 0.5, width);
  const int y0 = ClampedTrunc(rect.bottom, height);
  const int y1 = ClampedTrunc(static_cast<double>(rect.top) + 0.5, height);
  // Palette images must be written by index, as their pixels hold no colour. Without a colour
  // space the raw index is written as well.
  const bool byIndex = !space_ || picture_.PaletteSize() > 0;
  uint8_t index = 0;
  if (!space_) {
    const int high = DecodeHigh(image_->GetDict());
    // The Decode array decides when there is one: [1 0] writes 0 and [0 1] writes 1. Without it, a
    // mask gets 0 and an ordinary image gets 1.
    index = static_cast<uint8_t>(high >= 0 ? high : (kind_ != kKindMask ? 1 : 0));
  } else {
    index = kind_ == kKindImage ? 0 : 0xFF;
  }
  // Direct colour pixels become black in an ordinary image and white in a mask.
  const uint8_t channel = kind_ == kKindImage ? 0 : 0xFF;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (byIndex) {
        picture_.SetPixelIndex(x, y, index);
      } else {
        picture_.SetPixelColor(x, y, {channel, channel, channel, 255});
      }
    }
  }
  if (!mask_) return true;
  PdfRect maskRect = rect;
  if (!maskIsSoft_ && width > 0 && height > 0) {
    // A Mask may have another resolution than its image. With an image 200 wide and a mask 100
    // wide, sx is 0.5 and the span 20 to 60 becomes 10 to 30.
    const float sx = static_cast<float>(mask_->picture_.Width()) / static_cast<float>(width);
    const float sy = static_cast<float>(mask_->picture_.Height()) / static_cast<float>(height);
    maskRect = {rect.left * sx, rect.right * sx, rect.bottom * sy, rect.top * sy};
  }
  return mask_->EraseRect(maskRect, color);
}

bool CImageEditContext::StoreStencilSamples(CPdfiumStream* stream) const {
  std::vector<uint8_t> samples = CopyImagePixels(picture_);
  if (samples.empty()) return false;
  // The new samples go in before the compression step, which works on what the stream then holds.
  // The size entries follow the pixel image, which matters for a crop whose dictionary was cloned
  // from a larger image.
  stream->SetData(std::move(samples), false);
  CPdfiumDictionary* dict = stream->GetDict();
  dict->SetNewFor<CPdfiumNumber>("Width", picture_.Width());
  dict->SetNewFor<CPdfiumNumber>("Height", picture_.Height());
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
  CStreamFilterList(image_->GetDocument(), stream).CompressFlate(false);
  return true;
}

bool CImageEditContext::EncodeInto(CPdfiumImage* image, bool resized) const {
  // Stencils skip the encoder, so their Decode entry keeps its meaning for the stored samples.
  if (stencil_) {
    if (!StoreStencilSamples(image->GetStream())) return false;
    image->SetStream(image->GetStream());
    return true;
  }
  std::unique_ptr<CPdfiumBitmap> bitmap = BitmapOf(picture_);
  if (!bitmap) return false;
  const ImageFilterChain chain = ParseFilterChain(image_->GetDict(), false);
  // JPEG is kept only when DCT is the single entry of the parsed chain; any other chain is stored
  // as Flate.
  const bool jpeg = chain.size() == 1 && chain[0].code == PdfFilterCode::kDct;
  bool stored = false;
  if (!EncodeImageStream(image, bitmap.get(), resized, false, jpeg ? kImageCompressionJpeg : kImageCompressionFlate,
                         static_cast<float>(picture_.JpegQuality()), &stored)) {
    return false;
  }
  // The encoder can succeed without having stored anything, so its separate flag is the real
  // answer.
  return stored;
}

bool CImageEditContext::WriteBack() {
  if (!image_ || !image_->GetDocument() || !image_->GetStream() || !picture_.IsValid()) return false;
  // Refuses before the stream is touched when the parsed chain has no entry.
  if (ParseFilterChain(image_->GetDict(), false).empty()) return false;
  if (!EncodeInto(image_.get(), false)) return false;
  return mask_ ? mask_->WriteBack() : true;
}

std::shared_ptr<CPdfiumImage> CImageEditContext::Crop(const PdfRect& rect) {
  if (!image_ || !image_->GetDocument() || !image_->GetDict() || !picture_.IsValid()) return nullptr;
  const int width = picture_.Width();
  const int height = picture_.Height();
  const int left = ClampedTrunc(rect.left, width);
  const int right = ClampedTrunc(static_cast<double>(rect.right) + 0.5, width);
  const int fromBottom = ClampedTrunc(rect.bottom, height);
  const int toBottom = ClampedTrunc(static_cast<double>(rect.top) + 0.5, height);
  // A rectangle off the image collapses when clamped: on a width of 100, left 120 and right 150
  // both become 100.
  if (right <= left || toBottom <= fromBottom) return nullptr;
  CImageEditContext cut;
  // The rectangle counts rows from the bottom and the pixel image from the top, so the edges are
  // flipped. With height 100, bottom 10 and top 30 select rows 70 up to but not including 90.
  if (picture_.Crop(left, height - toBottom, right, height - fromBottom, &cut.picture_) != image::Status::kOk) {
    return nullptr;
  }
  cut.picture_.CopySettingsFrom(picture_);
  cut.kind_ = kind_;
  cut.stencil_ = stencil_;
  // The temporary context shares the source image because storing stencil samples takes the
  // document from it.
  cut.image_ = image_;

  CPdfiumDocument* document = image_->GetDocument();
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  if (!cache) return nullptr;
  auto dict = std::unique_ptr<CPdfiumDictionary>(CloneDict(image_->GetDict()));
  // These entries describe the old data or point at uncropped masks. Other entries, such as
  // ColorSpace and Decode, carry over to the new image.
  for (const char* key : {"Mask", "SMask", "Filter", "DecodeParms", "Length", "Metadata"}) dict->RemoveFor(key);
  // The new stream starts with the cut's own samples, uncompressed: for a
  // stencil they are what is stored; the encoder replaces them otherwise.
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(CopyImagePixels(cut.picture_), false);
  // Ownership passes to the document on the next line, so the plain pointer is kept for later use.
  CPdfiumStream* added = stream.get();
  const uint32_t number = document->AddIndirectObject(std::move(stream));
  if (!number) return nullptr;
  std::shared_ptr<CPdfiumImage> made = cache->GetImage(added);
  // The cropped image is always Flate-encoded.
  bool stored = false;
  if (made) {
    if (stencil_) {
      stored = cut.StoreStencilSamples(added);
      made->SetStream(added);
    } else if (std::unique_ptr<CPdfiumBitmap> bitmap = BitmapOf(cut.picture_)) {
      // The resized flag is set because the cloned dictionary still has the size of the source
      // image.
      EncodeImageStream(made.get(), bitmap.get(), true, false, kImageCompressionFlate, 90, &stored);
    }
  }
  // Undoes the addition in order: the local reference goes first, then the cache is asked to drop
  // its entry, and last the object is deleted, so the document gains no half-made image.
  if (!stored) {
    made.reset();
    cache->MaybePurgeImage(number);
    document->DeleteIndirectObject(number);
    return nullptr;
  }
  if (mask_) {
    PdfRect maskRect = rect;
    if (!maskIsSoft_) {
      const float sx = static_cast<float>(mask_->picture_.Width()) / static_cast<float>(width);
      const float sy = static_cast<float>(mask_->picture_.Height()) / static_cast<float>(height);
      maskRect = {rect.left * sx, rect.right * sx, rect.bottom * sy, rect.top * sy};
    }
    // A mask that cannot be cropped is left off rather than left pointing
    // at the uncropped mask.
    if (std::shared_ptr<CPdfiumImage> maskCut = mask_->Crop(maskRect)) {
      // Links the mask by object number under the same key it was found under. The nested crop has
      // already added it to the document.
      made->GetDict()->SetNewFor<CPdfiumReference>(maskIsSoft_ ? "SMask" : "Mask", document,
                                                   maskCut->GetObjNum());
    }
  }
  return made;
}
