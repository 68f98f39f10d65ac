#include "platform/image/pixel_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/image/limits.h"
#include "platform/sysbase/huge_pages.h"

namespace image {
namespace {

bool IsIndexedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8; }

uint64_t StrideFor(int width, int bpp) {
  return ((static_cast<uint64_t>(bpp) * static_cast<uint64_t>(width) + 31) / 32) * 4;
}

// Checks a requested size against the kit's limits before anything is
// allocated.
Status CheckSize(int width, int height, int bpp, bool with_alpha) {
  if (width < 1 || height < 1) return Status::kInvalidArgument;
  if (width > kMaxImageSide || height > kMaxImageSide) return Status::kTooLarge;
  uint64_t bytes = StrideFor(width, bpp) * static_cast<uint64_t>(height);
  if (with_alpha) bytes += static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  return bytes > kMaxImageBytes ? Status::kTooLarge : Status::kOk;
}

}  // namespace

Status PixelImage::Create(int width, int height, int bpp, RowOrder order) {
  return Make(width, height, bpp, order, true);
}

Status PixelImage::CreateForOverwrite(int width, int height, int bpp, RowOrder order) {
  return Make(width, height, bpp, order, false);
}

Status PixelImage::Make(int width, int height, int bpp, RowOrder order, bool fill) {
  Destroy();
  bool with_alpha = bpp == 32;
  int stored_bpp = with_alpha ? 24 : bpp;
  if (!IsIndexedDepth(stored_bpp) && stored_bpp != 24) return Status::kInvalidArgument;
  Status status = CheckSize(width, height, stored_bpp, with_alpha);
  if (status != Status::kOk) return status;
  try {
    stride_ = static_cast<int>(StrideFor(width, stored_bpp));
    const size_t bytes = static_cast<size_t>(stride_) * static_cast<size_t>(height);
    if (fill) {
      pixels_.assign(bytes, 0);
    } else {
      pixels_.resize(bytes);
      sysbase::AdviseHugePages(pixels_.data(), bytes);
    }
    if (with_alpha) alpha_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
  } catch (const std::bad_alloc&) {
    Destroy();
    return Status::kOutOfMemory;
  }
  width_ = width;
  height_ = height;
  bpp_ = stored_bpp;
  order_ = order;
  if (IsIndexedDepth(bpp_)) {
    palette_.resize(size_t{1} << bpp_);
    SetGrayPalette();
  }
  return Status::kOk;
}

Status PixelImage::CreateFromArray(const uint8_t* pixels, int width, int height, int bpp, int pitch,
                                   bool flip) {
  if (!pixels) {
    Destroy();
    return Status::kInvalidArgument;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
    Destroy();
    return Status::kInvalidArgument;
  }
  uint64_t row_bytes = (static_cast<uint64_t>(bpp) * static_cast<uint64_t>(std::max(width, 0)) + 7) / 8;
  if (pitch < 0 || static_cast<uint64_t>(pitch) < row_bytes) {
    Destroy();
    return Status::kInvalidArgument;
  }
  Status status = Create(width, height, bpp, RowOrder::kTopDown);
  if (status != Status::kOk) return status;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + static_cast<size_t>(flip ? height - 1 - y : y) * static_cast<size_t>(pitch);
    uint8_t* dst = Row(y);
    if (bpp != 32) {
      std::memcpy(dst, src, row_bytes);
      continue;
    }
    uint8_t* alpha = AlphaRow(y);
    for (int x = 0; x < width; ++x) {
      dst[3 * x] = src[4 * x];
      dst[3 * x + 1] = src[4 * x + 1];
      dst[3 * x + 2] = src[4 * x + 2];
      alpha[x] = src[4 * x + 3];
    }
  }
  return Status::kOk;
}

void PixelImage::Destroy() { *this = PixelImage(); }

void PixelImage::SetRowOrder(RowOrder order) {
  if (order == order_) return;
  Flip();
  order_ = order;
}

uint8_t* PixelImage::Row(int y) {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_);
}

const uint8_t* PixelImage::Row(int y) const {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_);
}

Color PixelImage::GetPaletteColor(int index) const {
  if (index < 0 || index >= PaletteSize()) return Color{0, 0, 0, 255};
  return palette_[static_cast<size_t>(index)];
}

bool PixelImage::SetPaletteColor(int index, Color color) {
  if (index < 0 || index >= PaletteSize()) return false;
  color.a = 255;
  palette_[static_cast<size_t>(index)] = color;
  return true;
}

bool PixelImage::SetPalette(const Color* colors, int count) {
  if (!colors || count < 0 || count > PaletteSize()) return false;
  for (int i = 0; i < count; ++i) SetPaletteColor(i, colors[i]);
  return true;
}

void PixelImage::SetGrayPalette() {
  int n = PaletteSize();
  for (int i = 0; i < n; ++i) {
    auto v = static_cast<uint8_t>(i * 255 / (n - 1));
    palette_[static_cast<size_t>(i)] = Color{v, v, v, 255};
  }
}

bool PixelImage::HasGrayRampPalette() const {
  int n = PaletteSize();
  if (n < 2) return false;
  for (int i = 0; i < n; ++i) {
    auto v = static_cast<uint8_t>(i * 255 / (n - 1));
    if (!(palette_[static_cast<size_t>(i)] == Color{v, v, v, 255})) return false;
  }
  return true;
}

int PixelImage::GetNearestIndex(Color color) const {
  int best = 0;
  int best_distance = -1;
  for (int i = 0; i < PaletteSize(); ++i) {
    int d = ColorDistance(color, palette_[static_cast<size_t>(i)]);
    if (best_distance < 0 || d < best_distance) {
      best = i;
      best_distance = d;
      if (d == 0) break;
    }
  }
  return best;
}

uint8_t PixelImage::LoadIndex(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (bpp_) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8: return row[x];
    default: return 0;
  }
}

void PixelImage::StoreIndex(int x, int y, uint8_t index) {
  uint8_t* row = Row(y);
  switch (bpp_) {
    case 1: {
      uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<uint8_t>((index & 1) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
      break;
    }
    case 4: {
      int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
      break;
    }
    case 8: row[x] = index; break;
    default: break;
  }
}

Color PixelImage::GetPixelColor(int x, int y, bool with_alpha) const {
  if (!Contains(x, y)) return Color{0, 0, 0, 0};
  Color c;
  if (bpp_ == 24) {
    const uint8_t* p = Row(y) + 3 * x;
    c = Color{p[2], p[1], p[0], 255};
  } else {
    c = palette_[LoadIndex(x, y)];
  }
  if (with_alpha && AlphaIsValid()) c.a = AlphaGet(x, y);
  return c;
}

void PixelImage::SetPixelColor(int x, int y, Color color, bool set_alpha) {
  if (!Contains(x, y)) return;
  if (bpp_ == 24) {
    uint8_t* p = Row(y) + 3 * x;
    p[0] = color.b;
    p[1] = color.g;
    p[2] = color.r;
  } else {
    StoreIndex(x, y, static_cast<uint8_t>(GetNearestIndex(color)));
  }
  if (set_alpha) AlphaSet(x, y, color.a);
}

uint8_t PixelImage::GetPixelIndex(int x, int y) const {
  if (!Contains(x, y) || bpp_ == 24) return 0;
  return LoadIndex(x, y);
}

void PixelImage::SetPixelIndex(int x, int y, uint8_t index) {
  if (!Contains(x, y) || bpp_ == 24) return;
  StoreIndex(x, y, index);
}

uint8_t PixelImage::GetPixelGray(int x, int y) const { return GrayOf(GetPixelColor(x, y, false)); }

void PixelImage::DrawLine(int x0, int y0, int x1, int y1, Color color, bool set_alpha) {
  if (!IsValid()) return;
  if (y0 == y1) {
    // Horizontal runs, the common case, touch only the pixels on the image.
    if (y0 < 0 || y0 >= height_) return;
    int from = std::max(std::min(x0, x1), 0);
    int to = std::min(std::max(x0, x1), width_ - 1);
    for (int i = from; i <= to; ++i) SetPixelColor(i, y0, color, set_alpha);
    return;
  }
  // Other lines are first clipped to the image (Liang-Barsky), so that far
  // ends cost nothing, then stepped with Bresenham's algorithm.
  double ax = x0, ay = y0, dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  double t0 = 0, t1 = 1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!clip(-dx, ax) || !clip(dx, width_ - 1 - ax) || !clip(-dy, ay) || !clip(dy, height_ - 1 - ay)) return;
  int64_t x = std::lround(ax + t0 * dx), y = std::lround(ay + t0 * dy);
  int64_t xe = std::lround(ax + t1 * dx), ye = std::lround(ay + t1 * dy);
  int64_t ddx = std::abs(xe - x), ddy = -std::abs(ye - y);
  int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
  int64_t err = ddx + ddy;
  for (;;) {
    SetPixelColor(static_cast<int>(x), static_cast<int>(y), color, set_alpha);
    if (x == xe && y == ye) break;
    int64_t e2 = 2 * err;
    if (e2 >= ddy) {
      err += ddy;
      x += sx;
    }
    if (e2 <= ddx) {
      err += ddx;
      y += sy;
    }
  }
}

Status PixelImage::AlphaCreate() {
  if (!IsValid()) return Status::kInvalidArgument;
  if (AlphaIsValid()) return Status::kOk;
  uint64_t bytes = pixels_.size() + static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
  if (bytes > kMaxImageBytes) return Status::kTooLarge;
  try {
    alpha_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 255);
  } catch (const std::bad_alloc&) {
    return Status::kOutOfMemory;
  }
  return Status::kOk;
}

uint8_t PixelImage::AlphaGet(int x, int y) const {
  if (!Contains(x, y)) return 0;
  if (!AlphaIsValid()) return 255;
  return alpha_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void PixelImage::AlphaSet(int x, int y, uint8_t value) {
  if (!Contains(x, y) || !AlphaIsValid()) return;
  alpha_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = value;
}

uint8_t* PixelImage::AlphaRow(int y) {
  if (!AlphaIsValid() || y < 0 || y >= height_) return nullptr;
  return alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

const uint8_t* PixelImage::AlphaRow(int y) const {
  if (!AlphaIsValid() || y < 0 || y >= height_) return nullptr;
  return alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

void PixelImage::CopySettingsFrom(const PixelImage& other) {
  x_dpi_ = other.x_dpi_;
  y_dpi_ = other.y_dpi_;
  jpeg_quality_ = other.jpeg_quality_;
  tiff_compression_ = other.tiff_compression_;
}

Status PixelImage::Crop(int left, int top, int right, int bottom, PixelImage* out) const {
  if (!IsValid() || !out || out == this) return Status::kInvalidArgument;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (right <= left || bottom <= top) return Status::kInvalidArgument;
  int w = right - left;
  int h = bottom - top;
  // Rows copied bytewise are written whole below (their padding zeroed),
  // so only images of packed indices start filled.
  const bool bytewise = bpp_ == 24 || bpp_ == 8;
  Status status = bytewise ? out->CreateForOverwrite(w, h, bpp_, order_) : out->Create(w, h, bpp_, order_);
  if (status == Status::kOk && AlphaIsValid()) status = out->AlphaCreate();
  if (status != Status::kOk) {
    out->Destroy();
    return status;
  }
  out->palette_ = palette_;
  out->CopySettingsFrom(*this);
  for (int y = 0; y < h; ++y) {
    // Picture row top + y is stored at that index top-down, mirrored bottom-up.
    int src_y = order_ == RowOrder::kTopDown ? top + y : height_ - 1 - (top + y);
    int dst_y = order_ == RowOrder::kTopDown ? y : h - 1 - y;
    if (bytewise) {
      const size_t pixelBytes = static_cast<size_t>(bpp_ / 8);
      const size_t used = pixelBytes * static_cast<size_t>(w);
      uint8_t* row = out->Row(dst_y);
      std::memcpy(row, Row(src_y) + pixelBytes * static_cast<size_t>(left), used);
      std::memset(row + used, 0, static_cast<size_t>(out->Stride()) - used);
    } else {
      for (int x = 0; x < w; ++x) out->StoreIndex(x, dst_y, LoadIndex(left + x, src_y));
    }
    if (AlphaIsValid()) std::memcpy(out->AlphaRow(dst_y), AlphaRow(src_y) + left, static_cast<size_t>(w));
  }
  return Status::kOk;
}

void PixelImage::Flip() {
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(Row(top), Row(top) + stride_, Row(bottom));
    if (AlphaIsValid()) std::swap_ranges(AlphaRow(top), AlphaRow(top) + width_, AlphaRow(bottom));
  }
}

void PixelImage::SetXDpi(int dpi) {
  if (dpi >= 1) x_dpi_ = dpi;
}

void PixelImage::SetYDpi(int dpi) {
  if (dpi >= 1) y_dpi_ = dpi;
}

void PixelImage::SetJpegQuality(int quality) { jpeg_quality_ = std::clamp(quality, 0, 100); }

}  // namespace image
