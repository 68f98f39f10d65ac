#include "platform/image/color_reduction.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace image {
namespace {

constexpr int kGreenLevels = 7;
constexpr int kCubeSize = 6 * kGreenLevels * 6;
constexpr uint8_t kExtraGrays[4] = {51, 102, 153, 204};

uint8_t RedBlueLevel(int i) { return static_cast<uint8_t>(i * 51); }
uint8_t GreenLevel(int i) { return static_cast<uint8_t>((i * 255 + 3) / 6); }

// Nearest level of a channel; the lower level wins a tie, which keeps the
// lowest palette index among equally near colours.
int NearestRedBlue(int v) { return std::clamp((v + 25) / 51, 0, 5); }
int NearestGreen(int v) {
  int best = 0;
  for (int i = 1; i < kGreenLevels; ++i)
    if (std::abs(v - GreenLevel(i)) < std::abs(v - GreenLevel(best))) best = i;
  return best;
}

// The fixed palette's nearest entry: the cube is separable per channel, so
// its nearest point is per-channel; then the four extra greys compete.
int NearestFixedIndex(int r, int g, int b) {
  int ri = NearestRedBlue(r), gi = NearestGreen(g), bi = NearestRedBlue(b);
  int index = 42 * ri + 6 * gi + bi;
  Color target{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
  int best = ColorDistance(target, FixedPaletteColor(index));
  for (int k = 0; k < 4; ++k) {
    int d = ColorDistance(target, FixedPaletteColor(kCubeSize + k));
    if (d < best) {
      best = d;
      index = kCubeSize + k;
    }
  }
  return index;
}

// Rounds an error kept in sixteenths to the nearest whole value, halves
// away from zero, so that positive and negative errors weigh alike.
int RoundSixteenths(int v) { return v >= 0 ? (v + 8) / 16 : -((-v + 8) / 16); }

Status WidenTo8Bpp(PixelImage* image) {
  PixelImage wide;
  Status status = wide.Create(image->Width(), image->Height(), 8, image->Order());
  if (status == Status::kOk && image->AlphaIsValid()) status = wide.AlphaCreate();
  if (status != Status::kOk) return status;
  wide.CopySettingsFrom(*image);
  for (int i = 0; i < wide.PaletteSize(); ++i) wide.SetPaletteColor(i, image->GetPaletteColor(i));
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) wide.SetPixelIndex(x, y, image->GetPixelIndex(x, y));
    if (image->AlphaIsValid()) std::memcpy(wide.AlphaRow(y), image->AlphaRow(y), static_cast<size_t>(image->Width()));
  }
  *image = std::move(wide);
  return Status::kOk;
}

}  // namespace

Color FixedPaletteColor(int index) {
  if (index < 0 || index > 255) return Color{};
  if (index >= kCubeSize) {
    uint8_t v = kExtraGrays[index - kCubeSize];
    return Color{v, v, v, 255};
  }
  return Color{RedBlueLevel(index / 42), GreenLevel(index / 6 % kGreenLevels), RedBlueLevel(index % 6), 255};
}

Status ReduceTo8Bpp(PixelImage* image) {
  if (!image || !image->IsValid()) return Status::kInvalidArgument;
  if (image->Bpp() == 8) return Status::kOk;
  if (image->Bpp() < 8) return WidenTo8Bpp(image);

  PixelImage reduced;
  Status status = reduced.Create(image->Width(), image->Height(), 8, image->Order());
  if (status == Status::kOk && image->AlphaIsValid()) status = reduced.AlphaCreate();
  if (status != Status::kOk) return status;
  reduced.CopySettingsFrom(*image);
  for (int i = 0; i < 256; ++i) reduced.SetPaletteColor(i, FixedPaletteColor(i));

  int w = image->Width();
  try {
    // Errors of the current and the next row, three channels per pixel,
    // with one pixel of margin on each side.
    std::vector<int> current(static_cast<size_t>(w + 2) * 3, 0), next(current.size(), 0);
    for (int y = 0; y < image->Height(); ++y) {
      std::fill(next.begin(), next.end(), 0);
      const uint8_t* src = image->Row(y);
      uint8_t* dst = reduced.Row(y);
      for (int x = 0; x < w; ++x) {
        int want[3];
        const uint8_t bgr[3] = {src[3 * x + 2], src[3 * x + 1], src[3 * x]};  // as r, g, b
        for (int ch = 0; ch < 3; ++ch) {
          int accumulated = current[static_cast<size_t>(x + 1) * 3 + static_cast<size_t>(ch)];
          want[ch] = std::clamp(bgr[ch] + RoundSixteenths(accumulated), 0, 255);
        }
        int index = NearestFixedIndex(want[0], want[1], want[2]);
        dst[x] = static_cast<uint8_t>(index);
        Color got = FixedPaletteColor(index);
        const int got_channels[3] = {got.r, got.g, got.b};
        for (int ch = 0; ch < 3; ++ch) {
          int error = want[ch] - got_channels[ch];
          auto at = [&](std::vector<int>& row, int px) -> int& {
            return row[static_cast<size_t>(px + 1) * 3 + static_cast<size_t>(ch)];
          };
          at(current, x + 1) += 7 * error;
          at(next, x - 1) += 3 * error;
          at(next, x) += 5 * error;
          at(next, x + 1) += error;
        }
      }
      if (image->AlphaIsValid()) std::memcpy(reduced.AlphaRow(y), image->AlphaRow(y), static_cast<size_t>(w));
      std::swap(current, next);
    }
  } catch (const std::bad_alloc&) {
    return Status::kOutOfMemory;
  }
  *image = std::move(reduced);
  return Status::kOk;
}

}  // namespace image
