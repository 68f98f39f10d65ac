#include "platform/pdf/bitmap/pdfium_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/bitmap/bitmap_resampler.h"

namespace fmt = pdfium_bitmap_format;

namespace {

constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }
constexpr uint8_t AlphaOf(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }
constexpr uint8_t RedOf(uint32_t argb) { return static_cast<uint8_t>(argb >> 16); }
constexpr uint8_t GreenOf(uint32_t argb) { return static_cast<uint8_t>(argb >> 8); }
constexpr uint8_t BlueOf(uint32_t argb) { return static_cast<uint8_t>(argb); }

uint32_t CmykToArgb(const uint8_t* p) {
  const uint32_t k = 255 - p[3];
  const uint32_t r = (255 - p[0]) * k / 255;
  const uint32_t g = (255 - p[1]) * k / 255;
  const uint32_t b = (255 - p[2]) * k / 255;
  return Argb(255, r, g, b);
}

void ArgbToCmyk(uint32_t argb, uint8_t* p) {
  const int r = RedOf(argb), g = GreenOf(argb), b = BlueOf(argb);
  const int maxc = std::max({r, g, b});
  const int k = 255 - maxc;
  if (maxc == 0) {
    p[0] = p[1] = p[2] = 0;
  } else {
    p[0] = static_cast<uint8_t>((maxc - r) * 255 / maxc);
    p[1] = static_cast<uint8_t>((maxc - g) * 255 / maxc);
    p[2] = static_cast<uint8_t>((maxc - b) * 255 / maxc);
  }
  p[3] = static_cast<uint8_t>(k);
}

int ColorDistance(uint32_t a, uint32_t b) {
  const int dr = RedOf(a) - RedOf(b), dg = GreenOf(a) - GreenOf(b), db = BlueOf(a) - BlueOf(b);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

bool CPdfiumBitmap::IsValidFormat(uint32_t format) {
  switch (format) {
    case fmt::k1bpp:
    case fmt::k8bpp:
    case fmt::kRgb:
    case fmt::kRgb32:
    case fmt::k1bppMask:
    case fmt::k8bppMask:
    case fmt::k8bppAlpha:
    case fmt::kRgba:
    case fmt::kArgb:
    case fmt::kCmyk:
      return true;
    default:
      return false;
  }
}

int CPdfiumBitmap::DefaultPitch(int width, uint32_t format) {
  if (width < 1 || !IsValidFormat(format)) return 0;
  const int64_t bits = static_cast<int64_t>(width) * (format & 0xFF);
  const int64_t pitch = (bits + 31) / 32 * 4;
  if (pitch > INT32_MAX) return 0;
  return static_cast<int>(pitch);
}

uint8_t CPdfiumBitmap::GrayOf(uint32_t argb) {
  return static_cast<uint8_t>((299 * RedOf(argb) + 587 * GreenOf(argb) + 114 * BlueOf(argb)) / 1000);
}

CPdfiumBitmap::CPdfiumBitmap(int width, int height, uint32_t format, int pitch)
    : width_(width), height_(height), format_(format), pitch_(pitch) {}

CPdfiumBitmap::~CPdfiumBitmap() = default;

void CPdfiumBitmap::FreeBuffer::operator()(uint8_t* p) const { std::free(p); }

std::unique_ptr<CPdfiumBitmap> CPdfiumBitmap::Create(int width, int height, uint32_t format, uint8_t* external,
                                                     int pitch) {
  if (width < 1 || height < 1 || !IsValidFormat(format)) return nullptr;
  const int minPitch = DefaultPitch(width, format);
  if (minPitch == 0) return nullptr;
  if (pitch == 0) pitch = minPitch;
  if (pitch < minPitch) return nullptr;
  uint64_t total = static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height);
  const bool alphaPlane = format == fmt::k8bppAlpha || format == fmt::kRgba;
  if (alphaPlane) total += static_cast<uint64_t>(DefaultPitch(width, fmt::k8bppMask)) * static_cast<uint64_t>(height);
  if (total > pdfium_limits::kMaxBitmapBytes) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap(new (std::nothrow) CPdfiumBitmap(width, height, format, pitch));
  if (!bitmap) return nullptr;
  if (external) {
    bitmap->buffer_ = external;
    bitmap->external_ = true;
  } else {
    bitmap->owned_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(height), static_cast<size_t>(pitch))));
    if (!bitmap->owned_) return nullptr;
    bitmap->buffer_ = bitmap->owned_.get();
  }
  if (alphaPlane) {
    bitmap->alphaMask_ = Create(width, height, fmt::k8bppMask);
    if (!bitmap->alphaMask_) return nullptr;
  }
  return bitmap;
}

uint8_t* CPdfiumBitmap::GetScanline(int y) {
  if (y < 0 || y >= height_) return nullptr;
  return buffer_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_);
}

const uint8_t* CPdfiumBitmap::GetScanline(int y) const {
  return const_cast<CPdfiumBitmap*>(this)->GetScanline(y);
}

bool CPdfiumBitmap::SetPalette(std::vector<uint32_t> palette) {
  size_t maxEntries = 0;
  if (format_ == fmt::k1bpp) maxEntries = 2;
  if (format_ == fmt::k8bpp || format_ == fmt::k8bppAlpha) maxEntries = 256;
  if (maxEntries == 0) return false;
  if (palette.size() > maxEntries) palette.resize(maxEntries);
  palette_ = std::move(palette);
  return true;
}

uint32_t CPdfiumBitmap::GetPaletteArgb(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < palette_.size()) return palette_[index];
  if (GetBPP() == 1) return index ? 0xFFFFFFFF : 0xFF000000;
  const uint32_t v = static_cast<uint32_t>(std::clamp(index, 0, 255));
  return Argb(255, v, v, v);
}

uint32_t CPdfiumBitmap::GetPixelARGB(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* row = GetScanline(y);
  uint32_t alpha = 255;
  if (alphaMask_) alpha = alphaMask_->GetScanline(y)[x];
  switch (format_) {
    case fmt::k1bpp:
      return GetPaletteArgb((row[x / 8] >> (7 - x % 8)) & 1);
    case fmt::k1bppMask:
      return ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFF000000 : 0;
    case fmt::k8bpp:
      return GetPaletteArgb(row[x]);
    case fmt::k8bppAlpha:
      return (GetPaletteArgb(row[x]) & 0x00FFFFFF) | (alpha << 24);
    case fmt::k8bppMask:
      return static_cast<uint32_t>(row[x]) << 24;
    case fmt::kRgb:
    case fmt::kRgba: {
      const uint8_t* p = row + x * 3;
      return Argb(alpha, p[2], p[1], p[0]);
    }
    case fmt::kRgb32: {
      const uint8_t* p = row + x * 4;
      return Argb(255, p[2], p[1], p[0]);
    }
    case fmt::kArgb: {
      const uint8_t* p = row + x * 4;
      return Argb(p[3], p[2], p[1], p[0]);
    }
    case fmt::kCmyk:
      return CmykToArgb(row + x * 4);
    default:
      return 0;
  }
}

namespace {

// The palette index nearest to a colour (least squared distance).
int NearestIndex(const CPdfiumBitmap& bitmap, uint32_t argb) {
  const int count = bitmap.GetBPP() == 1 ? 2 : 256;
  if (bitmap.GetPalette().empty()) {
    const int gray = CPdfiumBitmap::GrayOf(argb);
    return count == 2 ? (gray >= 128 ? 1 : 0) : gray;
  }
  int best = 0;
  int bestDistance = INT32_MAX;
  for (int i = 0; i < count; ++i) {
    const int d = ColorDistance(bitmap.GetPaletteArgb(i), argb);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void SetBit(uint8_t* row, int x, bool on) {
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  if (on)
    row[x / 8] |= bit;
  else
    row[x / 8] &= static_cast<uint8_t>(~bit);
}

}  // namespace

void CPdfiumBitmap::SetPixelARGB(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* row = GetScanline(y);
  if (alphaMask_) alphaMask_->GetScanline(y)[x] = AlphaOf(argb);
  switch (format_) {
    case fmt::k1bpp:
      SetBit(row, x, NearestIndex(*this, argb) != 0);
      break;
    case fmt::k1bppMask:
      SetBit(row, x, AlphaOf(argb) >= 128);
      break;
    case fmt::k8bpp:
    case fmt::k8bppAlpha:
      row[x] = static_cast<uint8_t>(NearestIndex(*this, argb));
      break;
    case fmt::k8bppMask:
      row[x] = AlphaOf(argb);
      break;
    case fmt::kRgb:
    case fmt::kRgba: {
      uint8_t* p = row + x * 3;
      p[0] = BlueOf(argb);
      p[1] = GreenOf(argb);
      p[2] = RedOf(argb);
      break;
    }
    case fmt::kRgb32:
    case fmt::kArgb: {
      uint8_t* p = row + x * 4;
      p[0] = BlueOf(argb);
      p[1] = GreenOf(argb);
      p[2] = RedOf(argb);
      p[3] = format_ == fmt::kArgb ? AlphaOf(argb) : 255;
      break;
    }
    case fmt::kCmyk:
      ArgbToCmyk(argb, row + x * 4);
      break;
    default:
      break;
  }
}

void CPdfiumBitmap::Clear(uint32_t argb) {
  if (width_ <= 0) return;
  // Store the colour once, then repeat its bytes along the first row and
  // copy that row down; a colour of one repeated byte is a plain fill.
  SetPixelARGB(0, 0, argb);
  uint8_t* first = GetScanline(0);
  const int bpp = GetBPP();
  const size_t rowBytes = static_cast<size_t>(DefaultPitch(width_, format_));
  bool uniform = true;
  if (bpp == 1) {
    first[0] = (first[0] & 0x80) ? 0xFF : 0x00;
  } else {
    for (int i = 1; i < bpp / 8; ++i) uniform = uniform && first[i] == first[0];
  }
  if (uniform) {
    const uint8_t value = first[0];
    if (pitch_ == static_cast<int>(rowBytes) || !external_) {
      std::memset(buffer_, value, GetBufferSize());
    } else {
      for (int y = 0; y < height_; ++y) std::memset(GetScanline(y), value, rowBytes);
    }
  } else {
    const int bytes = bpp / 8;
    for (int x = 1; x < width_; ++x) std::memcpy(first + x * bytes, first, bytes);
    for (int y = 1; y < height_; ++y) std::memcpy(GetScanline(y), first, rowBytes);
  }
  if (alphaMask_) alphaMask_->Clear(static_cast<uint32_t>(AlphaOf(argb)) << 24);
}

std::unique_ptr<CPdfiumBitmap> CPdfiumBitmap::Clone() const { return CloneRect(0, 0, width_, height_); }

std::unique_ptr<CPdfiumBitmap> CPdfiumBitmap::CloneRect(int left, int top, int width, int height) const {
  const int64_t l = std::max<int64_t>(left, 0);
  const int64_t t = std::max<int64_t>(top, 0);
  const int64_t r = std::min<int64_t>(static_cast<int64_t>(left) + width, width_);
  const int64_t b = std::min<int64_t>(static_cast<int64_t>(top) + height, height_);
  if (l >= r || t >= b) return nullptr;
  auto copy = Create(static_cast<int>(r - l), static_cast<int>(b - t), format_);
  if (!copy) return nullptr;
  copy->palette_ = palette_;
  const int bpp = GetBPP();
  for (int64_t y = t; y < b; ++y) {
    const uint8_t* src = GetScanline(static_cast<int>(y));
    uint8_t* dst = copy->GetScanline(static_cast<int>(y - t));
    if (bpp == 1) {
      for (int64_t x = l; x < r; ++x) SetBit(dst, static_cast<int>(x - l), (src[x / 8] >> (7 - x % 8)) & 1);
    } else {
      std::memcpy(dst, src + l * (bpp / 8), static_cast<size_t>((r - l) * (bpp / 8)));
    }
  }
  if (alphaMask_) {
    copy->alphaMask_ = alphaMask_->CloneRect(left, top, width, height);
    if (!copy->alphaMask_) return nullptr;
  }
  return copy;
}

bool CPdfiumBitmap::ConvertFormat(uint32_t format) {
  if (!IsValidFormat(format)) return false;
  if (format == format_) return true;
  auto target = Create(width_, height_, format);
  if (!target) return false;
  // A paletted target keeps the gray meaning of its default palette; 8-bit
  // sources with a palette that go to 8 bits keep their palette.
  const bool keepIndices = GetBPP() == 8 && !IsMask() && target->GetBPP() == 8 && !target->IsMask();
  if (keepIndices) target->palette_ = palette_;
  const bool sourceAlpha = HasAlpha() || IsMask();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (keepIndices) {
        target->GetScanline(y)[x] = GetScanline(y)[x];
        if (target->alphaMask_) target->alphaMask_->GetScanline(y)[x] = AlphaOf(GetPixelARGB(x, y));
        continue;
      }
      uint32_t argb = GetPixelARGB(x, y);
      if (target->IsMask() && !sourceAlpha) argb = static_cast<uint32_t>(GrayOf(argb)) << 24;
      if (IsMask() && !target->IsMask()) {
        const uint32_t a = AlphaOf(argb);
        argb = target->HasAlpha() ? (a << 24) : Argb(255, a, a, a);
      }
      target->SetPixelARGB(x, y, argb);
    }
  }
  // Adopt the new pixels; an external buffer is reused when the rows fit.
  if (external_ && DefaultPitch(width_, format) <= pitch_) {
    for (int y = 0; y < height_; ++y) {
      std::memcpy(GetScanline(y), target->GetScanline(y), static_cast<size_t>(target->pitch_));
    }
  } else {
    owned_ = std::move(target->owned_);
    buffer_ = owned_.get();
    pitch_ = target->pitch_;
    external_ = false;
  }
  format_ = format;
  palette_ = std::move(target->palette_);
  alphaMask_ = std::move(target->alphaMask_);
  return true;
}

bool CPdfiumBitmap::SetAlphaMask(const CPdfiumBitmap* mask) {
  if (IsMask() || GetBPP() == 1 || IsCmyk()) return false;
  if (mask && !mask->IsMask()) return false;
  std::unique_ptr<CPdfiumBitmap> fitted;
  if (mask && (mask->width_ != width_ || mask->height_ != height_ || mask->format_ != fmt::k8bppMask)) {
    fitted = mask->StretchTo(width_, height_, pdfium_stretch::kBilinear);
    if (!fitted) return false;
    if (fitted->format_ != fmt::k8bppMask && !fitted->ConvertFormat(fmt::k8bppMask)) return false;
    mask = fitted.get();
  }
  uint32_t alphaFormat = format_;
  if (format_ == fmt::k8bpp) alphaFormat = fmt::k8bppAlpha;
  if (format_ == fmt::kRgb) alphaFormat = fmt::kRgba;
  if (format_ == fmt::kRgb32) alphaFormat = fmt::kArgb;
  if (alphaFormat != format_ && !ConvertFormat(alphaFormat)) return false;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = mask ? mask->GetScanline(y) : nullptr;
    if (alphaMask_) {
      uint8_t* dst = alphaMask_->GetScanline(y);
      if (src)
        std::memcpy(dst, src, static_cast<size_t>(width_));
      else
        std::memset(dst, 255, static_cast<size_t>(width_));
    } else {
      uint8_t* row = GetScanline(y);
      for (int x = 0; x < width_; ++x) row[x * 4 + 3] = src ? src[x] : 255;
    }
  }
  return true;
}

std::unique_ptr<CPdfiumBitmap> CPdfiumBitmap::StretchTo(int width, int height, uint32_t flags) const {
  if (width < 1 || height < 1) return nullptr;
  return PdfiumResampleBitmap(*this, width, height, flags);
}
