#include "platform/image/resample.h"

#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "platform/image/picture_rows.h"

namespace image {
namespace {

// Taps and weights of one output coordinate.
struct Taps {
  std::array<int, 4> index;
  std::array<double, 4> weight;
};

std::vector<Taps> MakeTaps(int source_size, int target_size) {
  std::vector<Taps> taps(static_cast<size_t>(target_size));
  double scale = static_cast<double>(source_size) / target_size;
  for (int i = 0; i < target_size; ++i) {
    double s = (i + 0.5) * scale - 0.5;
    int base = static_cast<int>(std::floor(s)) - 1;
    for (int k = 0; k < 4; ++k) {
      int j = base + k;
      taps[static_cast<size_t>(i)].index[static_cast<size_t>(k)] = j < 0 ? 0 : (j >= source_size ? source_size - 1 : j);
      taps[static_cast<size_t>(i)].weight[static_cast<size_t>(k)] = KeysCubicWeight(s - j);
    }
  }
  return taps;
}

uint8_t ToByte(double v) {
  double r = std::floor(v + 0.5);
  return static_cast<uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Remembers recent colour-to-index answers; a palette image resampled in
// RGB produces few distinct colours per neighbourhood.
class NearestIndexCache {
 public:
  explicit NearestIndexCache(const PixelImage& image) : image_(image), keys_(kSlots, -1), values_(kSlots, 0) {}

  uint8_t Find(Color c) {
    int key = (c.r << 16) | (c.g << 8) | c.b;
    size_t slot = static_cast<size_t>((c.r * 7919u + c.g * 131u + c.b) % kSlots);
    if (keys_[slot] != key) {
      keys_[slot] = key;
      values_[slot] = static_cast<uint8_t>(image_.GetNearestIndex(c));
    }
    return values_[slot];
  }

 private:
  static constexpr size_t kSlots = 4099;
  const PixelImage& image_;
  std::vector<int> keys_;
  std::vector<uint8_t> values_;
};

// Horizontally filtered source rows, computed on demand and kept for the
// next output rows, which mostly need the same source rows.
class RowFilter {
 public:
  RowFilter(const PixelImage& source, int width, bool gray)
      : source_(source),
        taps_(MakeTaps(source.Width(), width)),
        color_channels_(gray ? 1 : 3),
        channels_(color_channels_ + (source.AlphaIsValid() ? 1 : 0)),
        samples_(static_cast<size_t>(source.Width()) * static_cast<size_t>(channels_)) {
    for (auto& slot : slots_) slot.values.resize(taps_.size() * static_cast<size_t>(channels_));
  }

  int channels() const { return channels_; }

  const double* Get(int y) {
    for (auto& slot : slots_)
      if (slot.row == y) return slot.values.data();
    Slot& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    slot.row = y;
    Filter(y, slot.values.data());
    return slot.values.data();
  }

 private:
  struct Slot {
    int row = -1;
    std::vector<double> values;
  };

  void Filter(int y, double* out) {
    int w = source_.Width();
    for (int x = 0; x < w; ++x) {
      Color c = source_.GetPixelColor(x, y, true);
      double* s = samples_.data() + static_cast<size_t>(x) * static_cast<size_t>(channels_);
      if (color_channels_ == 1) {
        s[0] = c.r;
      } else {
        s[0] = c.r;
        s[1] = c.g;
        s[2] = c.b;
      }
      if (channels_ > color_channels_) s[color_channels_] = c.a;
    }
    for (size_t x = 0; x < taps_.size(); ++x) {
      const Taps& t = taps_[x];
      for (int ch = 0; ch < channels_; ++ch) {
        double sum = 0;
        for (size_t k = 0; k < 4; ++k)
          sum += t.weight[k] * samples_[static_cast<size_t>(t.index[k]) * static_cast<size_t>(channels_) + static_cast<size_t>(ch)];
        out[x * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = sum;
      }
    }
  }

  const PixelImage& source_;
  std::vector<Taps> taps_;
  int color_channels_;
  int channels_;
  std::vector<double> samples_;
  std::array<Slot, 4> slots_;
  size_t next_ = 0;
};

}  // namespace

double KeysCubicWeight(double t) {
  constexpr double a = -0.5;
  t = std::fabs(t);
  if (t <= 1) return ((a + 2) * t - (a + 3)) * t * t + 1;
  if (t < 2) return ((a * t - 5 * a) * t + 8 * a) * t - 4 * a;
  return 0;
}

Status Resample(const PixelImage& source, int width, int height, PixelImage* out) {
  if (!source.IsValid() || !out || out == &source || width < 1 || height < 1) return Status::kInvalidArgument;
  PixelImage result;
  Status status = result.Create(width, height, source.Bpp(), source.Order());
  if (status == Status::kOk && source.AlphaIsValid()) status = result.AlphaCreate();
  if (status != Status::kOk) return status;
  result.CopySettingsFrom(source);
  for (int i = 0; i < source.PaletteSize(); ++i) result.SetPaletteColor(i, source.GetPaletteColor(i));

  try {
    bool gray = HasOnlyGrays(source);
    RowFilter rows(source, width, gray);
    std::vector<Taps> vertical = MakeTaps(source.Height(), height);
    NearestIndexCache nearest(result);
    int channels = rows.channels();
    std::vector<double> line(static_cast<size_t>(width) * static_cast<size_t>(channels));
    for (int y = 0; y < height; ++y) {
      const Taps& t = vertical[static_cast<size_t>(y)];
      std::fill(line.begin(), line.end(), 0.0);
      for (size_t k = 0; k < 4; ++k) {
        const double* row = rows.Get(t.index[k]);
        for (size_t i = 0; i < line.size(); ++i) line[i] += t.weight[k] * row[i];
      }
      for (int x = 0; x < width; ++x) {
        const double* v = line.data() + static_cast<size_t>(x) * static_cast<size_t>(channels);
        Color c;
        if (gray) {
          c.r = c.g = c.b = ToByte(v[0]);
        } else {
          c.r = ToByte(v[0]);
          c.g = ToByte(v[1]);
          c.b = ToByte(v[2]);
        }
        if (source.Bpp() == 24)
          result.SetPixelColor(x, y, c);
        else
          result.SetPixelIndex(x, y, nearest.Find(c));
        if (source.AlphaIsValid()) result.AlphaSet(x, y, ToByte(v[channels - 1]));
      }
    }
  } catch (const std::bad_alloc&) {
    return Status::kOutOfMemory;
  }
  *out = std::move(result);
  return Status::kOk;
}

}  // namespace image
