#include "platform/pdf/bitmap/bitmap_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// Weights of the source samples that make one output sample.
struct Contribution {
  int first = 0;
  std::vector<float> weights;
};

float Triangle(float x) {
  x = std::fabs(x);
  return x < 1.0f ? 1.0f - x : 0.0f;
}

float KeysCubic(float x) {
  constexpr float a = -0.5f;
  x = std::fabs(x);
  if (x < 1.0f) return ((a + 2.0f) * x - (a + 3.0f)) * x * x + 1.0f;
  if (x < 2.0f) return ((a * x - 5.0f * a) * x + 8.0f * a) * x - 4.0f * a;
  return 0.0f;
}

// Contributions along one axis of `srcSize` samples mapped onto `dstSize`.
// Kernel supports widen by the reduction factor; the box filter takes the
// exact overlap of each source sample with the output sample's span.
std::vector<Contribution> MakeContributions(int srcSize, int dstSize, uint32_t flags) {
  std::vector<Contribution> out(static_cast<size_t>(dstSize));
  const double scale = static_cast<double>(dstSize) / srcSize;
  const bool box = flags != pdfium_stretch::kBilinear && flags != pdfium_stretch::kBicubic && scale < 1.0;
  const double filterScale = std::max(1.0, 1.0 / scale);
  const double support = (flags == pdfium_stretch::kBicubic ? 2.0 : 1.0) * filterScale;
  for (int i = 0; i < dstSize; ++i) {
    Contribution& c = out[static_cast<size_t>(i)];
    if (box) {
      const double start = i / scale, end = (i + 1) / scale;
      const int first = static_cast<int>(std::floor(start));
      const int last = std::min(srcSize - 1, static_cast<int>(std::ceil(end)) - 1);
      c.first = first;
      for (int j = first; j <= last; ++j) {
        const double overlap = std::min(end, j + 1.0) - std::max(start, static_cast<double>(j));
        c.weights.push_back(static_cast<float>(std::max(overlap, 0.0)));
      }
    } else {
      const double center = (i + 0.5) / scale - 0.5;
      const int first = static_cast<int>(std::floor(center - support)) + 1;
      const int last = static_cast<int>(std::floor(center + support));
      c.first = first;
      for (int j = first; j <= last; ++j) {
        const float x = static_cast<float>((j - center) / filterScale);
        c.weights.push_back(flags == pdfium_stretch::kBicubic ? KeysCubic(x) : Triangle(x));
      }
    }
    float sum = 0.0f;
    for (float w : c.weights) sum += w;
    if (sum != 0.0f)
      for (float& w : c.weights) w /= sum;
  }
  return out;
}

// How the samples of a source pixel are read for interpolation and how the
// output pixel is written.
struct Layout {
  uint32_t outFormat = 0;
  int channels = 0;        // working channels, alpha last when present
  bool alpha = false;      // the last channel is alpha; colour is premultiplied
  bool paletteToGray = false;
  bool paletteToRgb = false;
};

bool PaletteIsGray(const CPdfiumBitmap& bitmap) {
  for (uint32_t argb : bitmap.GetPalette()) {
    const uint8_t r = argb >> 16, g = argb >> 8, b = argb;
    if (r != g || g != b) return false;
  }
  return true;
}

Layout ChooseLayout(const CPdfiumBitmap& source) {
  Layout layout;
  const uint32_t format = source.GetFormat();
  switch (format) {
    case fmt::k1bppMask:
    case fmt::k8bppMask:
      layout.outFormat = fmt::k8bppMask;
      layout.channels = 1;
      break;
    case fmt::k1bpp:
    case fmt::k8bpp:
    case fmt::k8bppAlpha: {
      const bool gray = PaletteIsGray(source);
      const bool withAlpha = format == fmt::k8bppAlpha;
      layout.paletteToGray = gray;
      layout.paletteToRgb = !gray;
      layout.outFormat = gray ? (withAlpha ? fmt::k8bppAlpha : fmt::k8bpp) : (withAlpha ? fmt::kRgba : fmt::kRgb);
      layout.channels = (gray ? 1 : 3) + (withAlpha ? 1 : 0);
      layout.alpha = withAlpha;
      break;
    }
    case fmt::kRgb:
    case fmt::kRgb32:
      layout.outFormat = format;
      layout.channels = 3;
      break;
    case fmt::kRgba:
    case fmt::kArgb:
      layout.outFormat = format;
      layout.channels = 4;
      layout.alpha = true;
      break;
    case fmt::kCmyk:
      layout.outFormat = format;
      layout.channels = 4;
      break;
    default:
      break;
  }
  return layout;
}

// Reads one source row into working channels (premultiplied where alpha is
// present).
void ReadRow(const CPdfiumBitmap& source, const Layout& layout, int y, std::vector<float>* out) {
  const int w = source.GetWidth();
  const int n = layout.channels;
  out->resize(static_cast<size_t>(w) * n);
  const uint8_t* row = source.GetScanline(y);
  const uint8_t* alphaRow = source.GetAlphaMask() ? source.GetAlphaMask()->GetScanline(y) : nullptr;
  float* dst = out->data();
  const uint32_t format = source.GetFormat();
  for (int x = 0; x < w; ++x, dst += n) {
    if (format == fmt::k1bppMask) {
      dst[0] = ((row[x / 8] >> (7 - x % 8)) & 1) ? 255.0f : 0.0f;
    } else if (format == fmt::k8bppMask) {
      dst[0] = row[x];
    } else if (layout.paletteToGray || layout.paletteToRgb) {
      const int index = source.GetBPP() == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
      const uint32_t argb = source.GetPaletteArgb(index);
      const float a = alphaRow ? alphaRow[x] / 255.0f : 1.0f;
      if (layout.paletteToGray) {
        dst[0] = static_cast<float>(argb & 0xFF) * a;
      } else {
        dst[0] = static_cast<float>(argb & 0xFF) * a;
        dst[1] = static_cast<float>((argb >> 8) & 0xFF) * a;
        dst[2] = static_cast<float>((argb >> 16) & 0xFF) * a;
      }
      if (layout.alpha) dst[n - 1] = alphaRow ? alphaRow[x] : 255.0f;
    } else if (format == fmt::kRgb || format == fmt::kRgba) {
      const uint8_t* p = row + x * 3;
      const float a = alphaRow ? alphaRow[x] / 255.0f : 1.0f;
      for (int c = 0; c < 3; ++c) dst[c] = p[c] * a;
      if (layout.alpha) dst[3] = alphaRow ? alphaRow[x] : 255.0f;
    } else {
      const uint8_t* p = row + x * 4;
      if (format == fmt::kArgb) {
        const float a = p[3] / 255.0f;
        for (int c = 0; c < 3; ++c) dst[c] = p[c] * a;
        dst[3] = p[3];
      } else {
        for (int c = 0; c < n; ++c) dst[c] = p[c];
      }
    }
  }
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Writes working channels into an output row.
void WriteRow(CPdfiumBitmap* target, const Layout& layout, int y, const float* src) {
  const int w = target->GetWidth();
  const int n = layout.channels;
  uint8_t* row = target->GetScanline(y);
  uint8_t* alphaRow = target->GetAlphaMask() ? target->GetAlphaMask()->GetScanline(y) : nullptr;
  const int colors = layout.alpha ? n - 1 : n;
  const int bytes = target->GetBPP() / 8;
  for (int x = 0; x < w; ++x, src += n) {
    const float a = layout.alpha ? std::clamp(src[n - 1], 0.0f, 255.0f) : 255.0f;
    const float unpremultiply = (layout.alpha && a > 0.0f) ? 255.0f / a : 1.0f;
    uint8_t* p = row + x * bytes;
    for (int c = 0; c < colors; ++c) p[c] = ToByte(src[c] * unpremultiply);
    if (target->GetFormat() == fmt::kRgb32) p[3] = 255;
    if (target->GetFormat() == fmt::kArgb) p[3] = ToByte(a);
    if (alphaRow) alphaRow[x] = ToByte(a);
  }
}

std::unique_ptr<CPdfiumBitmap> Nearest(const CPdfiumBitmap& source, int width, int height) {
  auto target = CPdfiumBitmap::Create(width, height, source.GetFormat());
  if (!target) return nullptr;
  target->SetPalette(source.GetPalette());
  const int bpp = source.GetBPP();
  const int bytes = bpp / 8;
  std::vector<int> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    columns[x] = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * source.GetWidth() / (2 * int64_t{width}));
  }
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * source.GetHeight() / (2 * int64_t{height}));
    const uint8_t* src = source.GetScanline(sy);
    uint8_t* dst = target->GetScanline(y);
    if (bpp == 1) {
      std::memset(dst, 0, static_cast<size_t>(target->GetPitch()));
      for (int x = 0; x < width; ++x) {
        if ((src[columns[x] / 8] >> (7 - columns[x] % 8)) & 1) dst[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    } else {
      for (int x = 0; x < width; ++x) std::memcpy(dst + x * bytes, src + columns[x] * bytes, bytes);
    }
    if (source.GetAlphaMask()) {
      const uint8_t* a = source.GetAlphaMask()->GetScanline(sy);
      uint8_t* da = target->GetAlphaMask()->GetScanline(y);
      for (int x = 0; x < width; ++x) da[x] = a[columns[x]];
    }
  }
  return target;
}

}  // namespace

std::unique_ptr<CPdfiumBitmap> PdfiumResampleBitmap(const CPdfiumBitmap& source, int width, int height,
                                                    uint32_t flags) {
  if (flags == pdfium_stretch::kSubsample) return Nearest(source, width, height);
  const Layout layout = ChooseLayout(source);
  if (layout.channels == 0) return nullptr;
  auto target = CPdfiumBitmap::Create(width, height, layout.outFormat);
  if (!target) return nullptr;
  try {
    const int srcW = source.GetWidth(), srcH = source.GetHeight();
    const int n = layout.channels;
    const auto horizontal = MakeContributions(srcW, width, flags);
    const auto vertical = MakeContributions(srcH, height, flags);
    size_t maxTaps = 1;
    for (const auto& c : vertical) maxTaps = std::max(maxTaps, c.weights.size());
    // Horizontally resampled source rows, kept in a ring as the vertical
    // windows move down.
    std::vector<std::vector<float>> ring(maxTaps + 1);
    std::vector<int> ringRow(maxTaps + 1, -1);
    std::vector<float> srcRow, outRow(static_cast<size_t>(width) * n);
    auto horizontalRow = [&](int sy) -> const std::vector<float>& {
      const size_t slot = static_cast<size_t>(sy) % ring.size();
      if (ringRow[slot] == sy) return ring[slot];
      ReadRow(source, layout, sy, &srcRow);
      std::vector<float>& dst = ring[slot];
      dst.assign(static_cast<size_t>(width) * n, 0.0f);
      for (int x = 0; x < width; ++x) {
        const Contribution& c = horizontal[static_cast<size_t>(x)];
        float* o = dst.data() + static_cast<size_t>(x) * n;
        for (size_t k = 0; k < c.weights.size(); ++k) {
          const int sx = std::clamp(c.first + static_cast<int>(k), 0, srcW - 1);
          const float* s = srcRow.data() + static_cast<size_t>(sx) * n;
          const float wgt = c.weights[k];
          for (int ch = 0; ch < n; ++ch) o[ch] += s[ch] * wgt;
        }
      }
      ringRow[slot] = sy;
      return dst;
    };
    for (int y = 0; y < height; ++y) {
      const Contribution& c = vertical[static_cast<size_t>(y)];
      std::fill(outRow.begin(), outRow.end(), 0.0f);
      for (size_t k = 0; k < c.weights.size(); ++k) {
        const int sy = std::clamp(c.first + static_cast<int>(k), 0, srcH - 1);
        const std::vector<float>& row = horizontalRow(sy);
        const float wgt = c.weights[k];
        for (size_t i = 0; i < outRow.size(); ++i) outRow[i] += row[i] * wgt;
      }
      WriteRow(target.get(), layout, y, outRow.data());
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return target;
}
