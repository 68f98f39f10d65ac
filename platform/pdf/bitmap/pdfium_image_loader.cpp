#include "platform/pdf/bitmap/pdfium_image_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/bitmap/image_color_converter.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/ccitt_decoder.h"
#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/codec/jbig2_decoder.h"
#include "platform/pdf/codec/jpx_decoder.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_space.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// A dictionary entry under its full name or, for inline images, its
// abbreviation.
const CPdfiumObject* Entry(const CPdfiumDictionary* dict, std::string_view full, std::string_view brief) {
  if (const CPdfiumObject* obj = dict->GetDirectObjectFor(full)) return obj;
  return brief.empty() ? nullptr : dict->GetDirectObjectFor(brief);
}

int IntEntry(const CPdfiumDictionary* dict, std::string_view full, std::string_view brief, int fallback) {
  const CPdfiumObject* obj = Entry(dict, full, brief);
  return obj && obj->IsNumber() ? obj->GetInteger() : fallback;
}

bool BoolEntry(const CPdfiumDictionary* dict, std::string_view full, std::string_view brief) {
  const CPdfiumObject* obj = Entry(dict, full, brief);
  return obj && obj->IsBoolean() && obj->GetString() == "true";
}

// The image's filters: Filter and DecodeParms, or an inline image's F and
// DP (a name or an array of names under F, never a file specification).
bool ReadFilters(const CPdfiumDictionary* dict, std::vector<PdfiumFilterSpec>* filters) {
  const CPdfiumObject* brief = dict->GetDirectObjectFor("F");
  const bool inlineFilters = !dict->GetObjectFor("Filter") && brief && (brief->IsName() || brief->IsArray());
  if (!inlineFilters) return PdfiumReadStreamFilters(*dict, filters);
  // Re-read the abbreviated entries under their full names.
  CPdfiumDictionary copy;
  if (auto clone = brief->Clone()) copy.SetFor("Filter", std::move(clone));
  if (const CPdfiumObject* parms = dict->GetDirectObjectFor("DP")) {
    if (auto clone = parms->Clone()) copy.SetFor("DecodeParms", std::move(clone));
  }
  return PdfiumReadStreamFilters(copy, filters);
}

// The DecodeParms dictionary of the last filter (for the image decoders).
const CPdfiumDictionary* LastDecodeParms(const CPdfiumDictionary* dict) {
  const CPdfiumObject* parms = Entry(dict, "DecodeParms", dict->GetObjectFor("Filter") ? "" : "DP");
  if (!parms) return nullptr;
  if (const CPdfiumDictionary* d = parms->AsDictionary()) return d;
  if (const CPdfiumArray* a = parms->AsArray()) {
    if (a->GetCount() == 0) return nullptr;
    const CPdfiumObject* last = a->GetDirectObjectAt(a->GetCount() - 1);
    return last ? last->AsDictionary() : nullptr;
  }
  return nullptr;
}

std::vector<float> NumberArray(const CPdfiumObject* obj) {
  std::vector<float> out;
  const CPdfiumArray* array = obj ? obj->AsArray() : nullptr;
  if (!array) return out;
  for (size_t i = 0; i < array->GetCount() && i < 2 * pdfium_limits::kMaxColorComponents; ++i) {
    out.push_back(array->GetNumberAt(i));
  }
  return out;
}

// Pixels decoded by the image filters or left by the generic ones.
struct Samples {
  std::vector<uint8_t> data;
  size_t stride = 0;
  int width = 0;
  int height = 0;
  int components = 0;
  int bits = 0;
};

}  // namespace

CPdfiumImageLoader::CPdfiumImageLoader() = default;
CPdfiumImageLoader::~CPdfiumImageLoader() = default;

std::unique_ptr<CPdfiumBitmap> CPdfiumImageLoader::DetachBitmap() { return std::move(bitmap_); }
std::unique_ptr<CPdfiumBitmap> CPdfiumImageLoader::DetachMask() { return std::move(mask_); }

void CPdfiumImageLoader::Reset() {
  stream_ = nullptr;
  dict_ = nullptr;
  options_ = CPdfiumImageLoadOptions();
  step_ = Step::kIdle;
  width_ = height_ = bpc_ = components_ = 0;
  imageMask_ = damaged_ = jpx_ = false;
  colorSpace_.reset();
  decode_.clear();
  colorKey_.clear();
  jpxAlpha_.clear();
  jpxAlphaWidth_ = jpxAlphaHeight_ = 0;
  bitmap_.reset();
  mask_.reset();
}

PdfiumImageLoadStatus CPdfiumImageLoader::Load(const CPdfiumStream* stream, const CPdfiumImageLoadOptions& options) {
  PdfiumImageLoadStatus status = Start(stream, options);
  while (status == PdfiumImageLoadStatus::kToBeContinued) status = Continue(nullptr);
  return status;
}

PdfiumImageLoadStatus CPdfiumImageLoader::Start(const CPdfiumStream* stream, const CPdfiumImageLoadOptions& options) {
  Reset();
  stream_ = stream;
  options_ = options;
  if (!stream_ || !ReadDictionary()) {
    step_ = Step::kDone;
    return PdfiumImageLoadStatus::kFailed;
  }
  step_ = Step::kImage;
  return PdfiumImageLoadStatus::kToBeContinued;
}

bool CPdfiumImageLoader::ReadDictionary() {
  dict_ = stream_->GetDict();
  width_ = IntEntry(dict_, "Width", "W", 0);
  height_ = IntEntry(dict_, "Height", "H", 0);
  imageMask_ = BoolEntry(dict_, "ImageMask", "IM");
  std::vector<PdfiumFilterSpec> filters;
  if (!ReadFilters(dict_, &filters)) return false;
  for (const PdfiumFilterSpec& spec : filters)
    if (PdfiumClassifyFilter(spec.name) == PdfiumFilterKind::kUnknown) return false;
  const std::string_view last = filters.empty() ? "" : PdfiumCanonicalFilterName(filters.back().name);
  jpx_ = last == "JPXDecode";
  if (width_ <= 0 || height_ <= 0 || static_cast<uint32_t>(width_) > pdfium_limits::kMaxImageDimension ||
      static_cast<uint32_t>(height_) > pdfium_limits::kMaxImageDimension) {
    return false;
  }
  if (imageMask_) {
    bpc_ = 1;
    components_ = 1;
  } else {
    bpc_ = IntEntry(dict_, "BitsPerComponent", "BPC", jpx_ ? 8 : 0);
    if (last == "DCTDecode") bpc_ = 8;
    if (bpc_ != 1 && bpc_ != 2 && bpc_ != 4 && bpc_ != 8 && bpc_ != 16) {
      if (!jpx_) return false;
      bpc_ = 8;
    }
    colorSpace_ = options_.colorSpace;
    if (!colorSpace_) {
      const CPdfiumObject* cs = Entry(dict_, "ColorSpace", "CS");
      if (cs && cs->IsName()) colorSpace_ = CPdfiumColorSpace::GetStockCSByName(cs->GetString().AsView(), true);
      if (!colorSpace_ && cs) colorSpace_ = CPdfiumColorSpace::Load(cs, options_.colorSpaces);
    }
    if (colorSpace_ && colorSpace_->GetFamily() == PdfiumColorSpaceFamily::kPattern) return false;
    if (!colorSpace_ && !jpx_) return false;
    components_ = colorSpace_ ? static_cast<int>(colorSpace_->CountComponents()) : 3;
    if (components_ < 1 || components_ > pdfium_limits::kMaxColorComponents) return false;
  }
  decode_ = NumberArray(Entry(dict_, "Decode", "D"));
  if (decode_.size() < static_cast<size_t>(components_) * 2) decode_.clear();
  size_t stride = 0, total = 0;
  if (!PdfiumImageSizeFits(width_, height_, components_, bpc_, &stride, &total)) return false;
  if (!imageMask_ && !options_.ignoreMasks) {
    const CPdfiumObject* mask = dict_->GetDirectObjectFor("Mask");
    if (mask && mask->IsArray()) {
      const std::vector<float> key = NumberArray(mask);
      if (key.size() >= static_cast<size_t>(components_) * 2) {
        for (int i = 0; i < components_ * 2; ++i) colorKey_.push_back(static_cast<int>(key[i]));
      }
    }
  }
  return true;
}

PdfiumImageLoadStatus CPdfiumImageLoader::Continue(IPdfiumPause* pause) {
  try {
    if (step_ == Step::kImage) {
      if (!DecodeImage()) {
        step_ = Step::kDone;
        return PdfiumImageLoadStatus::kFailed;
      }
      step_ = Step::kMask;
      if (pause && pause->NeedToPauseNow()) return PdfiumImageLoadStatus::kToBeContinued;
    }
    if (step_ == Step::kMask) {
      if (!options_.ignoreMasks && !imageMask_) DecodeMask();
      step_ = Step::kDone;
      return PdfiumImageLoadStatus::kDone;
    }
  } catch (const std::bad_alloc&) {
    bitmap_.reset();
    mask_.reset();
    step_ = Step::kDone;
    return PdfiumImageLoadStatus::kFailed;
  }
  return bitmap_ ? PdfiumImageLoadStatus::kDone : PdfiumImageLoadStatus::kFailed;
}

bool CPdfiumImageLoader::DecodeImage() {
  std::vector<uint8_t> raw;
  if (!stream_->GetRawData(&raw)) return false;
  std::vector<PdfiumFilterSpec> filters;
  if (!ReadFilters(dict_, &filters)) return false;
  size_t stride = 0, total = 0;
  PdfiumImageSizeFits(width_, height_, components_, bpc_, &stride, &total);
  PdfiumDecodeResult result =
      PdfiumDecodeFilters(raw.data(), raw.size(), filters, static_cast<uint64_t>(total) + pdfium_limits::kImageDecodeSlack);
  raw.clear();
  raw.shrink_to_fit();

  Samples samples;
  samples.width = width_;
  samples.height = height_;
  samples.components = components_;
  samples.bits = bpc_;
  samples.stride = stride;
  switch (result.status) {
    case PdfiumDecodeStatus::kOk:
      samples.data = std::move(result.data);
      break;
    case PdfiumDecodeStatus::kDamaged:
    case PdfiumDecodeStatus::kLimitExceeded:
      damaged_ = true;
      samples.data = std::move(result.data);
      break;
    case PdfiumDecodeStatus::kImageFilter: {
      damaged_ = result.damaged;
      const CPdfiumDictionary* parms = LastDecodeParms(dict_);
      CPdfiumDecodedImage image;
      bool ok = false;
      if (result.imageFilter == "DCTDecode") {
        CPdfiumDctOptions dct;
        if (parms && parms->GetObjectFor("ColorTransform")) dct.color_transform = parms->GetIntegerFor("ColorTransform");
        // Adobe's inverted CMYK stays as stored: the Decode array says how
        // to read it, as other readers take it.
        ok = PdfiumDecodeDct(result.data.data(), result.data.size(), dct, &image);
      } else if (result.imageFilter == "JPXDecode") {
        CPdfiumJpxOptions jpx;
        jpx.smask_in_data = !options_.ignoreMasks && dict_->GetIntegerFor("SMaskInData") != 0;
        jpx.keep_palette_indices = colorSpace_ && colorSpace_->GetFamily() == PdfiumColorSpaceFamily::kIndexed;
        ok = PdfiumDecodeJpx(result.data.data(), result.data.size(), jpx, &image);
      } else if (result.imageFilter == "JBIG2Decode") {
        std::shared_ptr<CPdfiumJbig2Globals> globals;
        if (const CPdfiumStream* g = parms ? parms->GetStreamFor("JBIG2Globals") : nullptr) {
          std::vector<uint8_t> data;
          if (g->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data))
            globals = CPdfiumJbig2Globals::Create(data.data(), data.size());
        }
        ok = PdfiumDecodeJbig2(result.data.data(), result.data.size(), globals.get(), &image);
      } else if (result.imageFilter == "CCITTFaxDecode") {
        CPdfiumCcittParams ccitt;
        if (parms) {
          ccitt.k = parms->GetIntegerFor("K", 0);
          ccitt.end_of_line = parms->GetBooleanFor("EndOfLine", false);
          ccitt.encoded_byte_align = parms->GetBooleanFor("EncodedByteAlign", false);
          ccitt.columns = parms->GetIntegerFor("Columns", 1728);
          ccitt.rows = parms->GetIntegerFor("Rows", 0);
          ccitt.end_of_block = parms->GetBooleanFor("EndOfBlock", true);
          ccitt.black_is_1 = parms->GetBooleanFor("BlackIs1", false);
        }
        if (ccitt.rows <= 0) ccitt.rows = height_;
        ok = PdfiumDecodeCcitt(result.data.data(), result.data.size(), ccitt, &image);
      }
      if (!ok) return false;
      damaged_ |= image.damaged;
      samples.width = image.width;
      samples.height = image.height;
      samples.components = image.components;
      samples.bits = image.bits_per_component;
      samples.stride = image.stride;
      samples.data = std::move(image.pixels);
      if (!image.alpha.empty()) {
        jpxAlpha_ = std::move(image.alpha);
        jpxAlphaWidth_ = image.width;
        jpxAlphaHeight_ = image.height;
      }
      // The data's own colour space stands in when the dictionary names
      // none or one with another number of components.
      if (!imageMask_ && (!colorSpace_ || static_cast<int>(colorSpace_->CountComponents()) != samples.components)) {
        const bool indexedData = colorSpace_ && colorSpace_->GetFamily() == PdfiumColorSpaceFamily::kIndexed &&
                                 samples.components == 1;
        if (!indexedData) {
          PdfiumColorSpaceFamily family = PdfiumColorSpaceFamily::kDeviceGray;
          if (samples.components == 3) family = PdfiumColorSpaceFamily::kDeviceRGB;
          if (samples.components == 4) family = PdfiumColorSpaceFamily::kDeviceCMYK;
          if (samples.components != 1 && samples.components != 3 && samples.components != 4) return false;
          colorSpace_ = CPdfiumColorSpace::GetStockCS(family);
          decode_.clear();
          colorKey_.clear();
        }
      }
      if (jpx_) decode_.clear();
      break;
    }
    default:
      return false;
  }
  if (samples.width <= 0 || samples.height <= 0 || samples.components < 1 || samples.bits < 1) return false;
  width_ = samples.width;
  height_ = samples.height;
  components_ = samples.components;
  bpc_ = samples.bits;
  size_t needed = 0;
  if (!PdfiumImageSizeFits(width_, height_, components_, bpc_, &samples.stride, &needed)) return false;
  if (samples.data.size() < needed) {
    damaged_ = true;
    samples.data.resize(needed, 0);
  }

  if (imageMask_) {
    // Coverage bits: a sample paints when it decodes to 0.
    bitmap_ = CPdfiumBitmap::Create(width_, height_, fmt::k1bppMask);
    if (!bitmap_) return false;
    const bool invert = decode_.size() < 2 || decode_[0] < decode_[1];
    const size_t rowBytes = (static_cast<size_t>(width_) + 7) / 8;
    for (int y = 0; y < height_; ++y) {
      const uint8_t* src = samples.data.data() + static_cast<size_t>(y) * samples.stride;
      uint8_t* dst = bitmap_->GetScanline(y);
      for (size_t i = 0; i < rowBytes; ++i) dst[i] = invert ? static_cast<uint8_t>(~src[i]) : src[i];
    }
    return true;
  }

  // One-component 16-bit samples keep their high bytes, so that they are
  // stored as 8-bit gray or palette indices like other gray images.
  if (components_ == 1 && bpc_ == 16) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    std::vector<uint8_t> narrow(count);
    for (int y = 0; y < height_; ++y) {
      const uint8_t* src = samples.data.data() + static_cast<size_t>(y) * samples.stride;
      for (int x = 0; x < width_; ++x) narrow[static_cast<size_t>(y) * width_ + x] = src[x * 2];
    }
    samples.data = std::move(narrow);
    samples.stride = static_cast<size_t>(width_);
    bpc_ = 8;
    for (int& key : colorKey_) key >>= 8;
  }
  CPdfiumImageColorConverter converter(colorSpace_, components_, bpc_, decode_,
                                       static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_));
  std::vector<uint16_t> unpacked;
  const bool keyed = colorKey_.size() == static_cast<size_t>(components_) * 2;
  if (keyed) {
    mask_ = CPdfiumBitmap::Create(width_, height_, fmt::k8bppMask);
    if (!mask_) return false;
  }
  auto applyColorKey = [&](int y) {
    if (!keyed) return;
    uint8_t* alpha = mask_->GetScanline(y);
    for (int x = 0; x < width_; ++x) {
      bool inside = true;
      for (int c = 0; c < components_ && inside; ++c) {
        const int s = unpacked[static_cast<size_t>(x) * components_ + c];
        inside = s >= colorKey_[c * 2] && s <= colorKey_[c * 2 + 1];
      }
      alpha[x] = inside ? 0 : 255;
    }
  };

  const bool cmykOut = options_.cmyk && colorSpace_ && colorSpace_->GetFamily() == PdfiumColorSpaceFamily::kDeviceCMYK;
  if (converter.UsesPalette()) {
    const bool oneBit = bpc_ == 1;
    bitmap_ = CPdfiumBitmap::Create(width_, height_, oneBit ? fmt::k1bpp : fmt::k8bpp);
    if (!bitmap_) return false;
    if (!(converter.IsIdentityGray() && !oneBit)) bitmap_->SetPalette(converter.GetPalette());
    for (int y = 0; y < height_; ++y) {
      const uint8_t* src = samples.data.data() + static_cast<size_t>(y) * samples.stride;
      uint8_t* dst = bitmap_->GetScanline(y);
      if (oneBit) {
        std::memcpy(dst, src, (static_cast<size_t>(width_) + 7) / 8);
        if (keyed) converter.UnpackRow(src, width_, &unpacked);
      } else {
        converter.UnpackRow(src, width_, &unpacked);
        for (int x = 0; x < width_; ++x) dst[x] = static_cast<uint8_t>(unpacked[static_cast<size_t>(x)]);
      }
      applyColorKey(y);
    }
    return true;
  }
  bitmap_ = CPdfiumBitmap::Create(width_, height_, cmykOut ? fmt::kCmyk : fmt::kRgb);
  if (!bitmap_) return false;
  for (int y = 0; y < height_; ++y) {
    converter.UnpackRow(samples.data.data() + static_cast<size_t>(y) * samples.stride, width_, &unpacked);
    if (cmykOut)
      converter.ConvertToCmyk(unpacked.data(), width_, bitmap_->GetScanline(y));
    else
      converter.ConvertToBgr(unpacked.data(), width_, bitmap_->GetScanline(y));
    applyColorKey(y);
  }
  return true;
}

bool CPdfiumImageLoader::DecodeMask() {
  const CPdfiumStream* smask = dict_->GetStreamFor("SMask");
  if (smask) {
    CPdfiumImageLoader nested;
    CPdfiumImageLoadOptions options;
    options.ignoreMasks = true;
    options.colorSpaces = options_.colorSpaces;
    options.colorSpace = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
    if (nested.Load(smask, options) != PdfiumImageLoadStatus::kDone) return false;
    std::unique_ptr<CPdfiumBitmap> alpha = nested.DetachBitmap();
    if (!alpha || !alpha->ConvertFormat(fmt::k8bppMask)) return false;
    // Matte: the colours were premultiplied with the matte colour; undo it.
    const std::vector<float> matte = NumberArray(smask->GetDict()->GetDirectObjectFor("Matte"));
    if (matte.size() >= static_cast<size_t>(components_) && bitmap_ && colorSpace_ &&
        alpha->GetWidth() == bitmap_->GetWidth() && alpha->GetHeight() == bitmap_->GetHeight() &&
        (bitmap_->GetFormat() == fmt::kRgb || bitmap_->ConvertFormat(fmt::kRgb))) {
      float r = 0, g = 0, b = 0;
      std::vector<float> values(matte.begin(), matte.begin() + components_);
      colorSpace_->GetRGB(values, &r, &g, &b);
      const float m[3] = {b * 255.0f, g * 255.0f, r * 255.0f};
      for (int y = 0; y < bitmap_->GetHeight(); ++y) {
        uint8_t* row = bitmap_->GetScanline(y);
        const uint8_t* a = alpha->GetScanline(y);
        for (int x = 0; x < bitmap_->GetWidth(); ++x) {
          if (a[x] == 0) continue;
          for (int c = 0; c < 3; ++c) {
            const float v = m[c] + (row[x * 3 + c] - m[c]) * 255.0f / a[x];
            row[x * 3 + c] = static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
          }
        }
      }
    }
    mask_ = std::move(alpha);
    return true;
  }
  if (!jpxAlpha_.empty()) {
    mask_ = CPdfiumBitmap::Create(jpxAlphaWidth_, jpxAlphaHeight_, fmt::k8bppMask);
    if (!mask_) return false;
    for (int y = 0; y < jpxAlphaHeight_; ++y) {
      std::memcpy(mask_->GetScanline(y), jpxAlpha_.data() + static_cast<size_t>(y) * jpxAlphaWidth_,
                  static_cast<size_t>(jpxAlphaWidth_));
    }
    return true;
  }
  const CPdfiumStream* stencil = dict_->GetStreamFor("Mask");
  if (stencil && stencil != stream_) {
    CPdfiumImageLoader nested;
    CPdfiumImageLoadOptions options;
    options.ignoreMasks = true;
    if (nested.Load(stencil, options) != PdfiumImageLoadStatus::kDone || !nested.IsImageMask()) return false;
    std::unique_ptr<CPdfiumBitmap> coverage = nested.DetachBitmap();
    if (!coverage || !coverage->ConvertFormat(fmt::k8bppMask)) return false;
    mask_ = std::move(coverage);
    return true;
  }
  return mask_ != nullptr;
}
