#include "platform/image/bmp_codec.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kV4HeaderSize = 108;

void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

uint32_t Get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// One colour channel of a bit-field pixel, widened or narrowed to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m = 0) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    bits = std::popcount(m);
  }

  uint8_t Extract(uint32_t pixel) const {
    if (!mask) return 0;
    uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    return static_cast<uint8_t>(v * 255 / ((1u << bits) - 1));
  }
};

}  // namespace

namespace {

// The BMP form of `image`, handed to `put` (bytes, count, lasting) in
// order: the headers and palette in one piece, then each row; false from
// `put` stops the writing. `lasting` is true for bytes that stay valid
// (the image's own rows) until the image changes, false for bytes that
// are gone once `put` returns.
template <typename Put>
Status EmitBmp(const PixelImage& image, uint64_t* fileSize, Put&& put) {
  bool alpha = image.AlphaIsValid();
  int bpp = alpha ? 32 : image.Bpp();
  int w = image.Width();
  int h = image.Height();
  uint32_t palette_entries = bpp <= 8 ? static_cast<uint32_t>(image.PaletteSize()) : 0;
  uint32_t header_size = alpha ? kV4HeaderSize : kInfoHeaderSize;
  uint64_t row_size = ((static_cast<uint64_t>(bpp) * static_cast<uint64_t>(w) + 31) / 32) * 4;
  uint64_t offset = kFileHeaderSize + header_size + 4ull * palette_entries;
  uint64_t file_size = offset + row_size * static_cast<uint64_t>(h);
  if (file_size > 0xFFFFFFFFull) return Status::kTooLarge;
  if (fileSize) *fileSize = file_size;

  std::vector<uint8_t> head;
  std::vector<uint8_t>* out = &head;
  out->reserve(static_cast<size_t>(offset));
  out->push_back('B');
  out->push_back('M');
  Put32(out, static_cast<uint32_t>(file_size));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(offset));
  Put32(out, header_size);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h));  // positive: rows bottom-up
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bpp));
  Put32(out, alpha ? kBiBitfields : kBiRgb);
  Put32(out, static_cast<uint32_t>(row_size * static_cast<uint64_t>(h)));
  Put32(out, DpiToPixelsPerMeter(image.XDpi()));
  Put32(out, DpiToPixelsPerMeter(image.YDpi()));
  Put32(out, palette_entries);
  Put32(out, 0);
  if (alpha) {
    Put32(out, 0x00FF0000);  // red
    Put32(out, 0x0000FF00);  // green
    Put32(out, 0x000000FF);  // blue
    Put32(out, 0xFF000000);  // alpha
    Put32(out, 0x73524742);  // 'sRGB'
    for (int i = 0; i < 12; ++i) Put32(out, 0);  // endpoints and gamma, unused with sRGB
  }
  for (uint32_t i = 0; i < palette_entries; ++i) {
    Color c = image.GetPaletteColor(static_cast<int>(i));
    out->push_back(c.b);
    out->push_back(c.g);
    out->push_back(c.r);
    out->push_back(0);
  }
  if (!put(head.data(), head.size(), false)) return Status::kIoError;
  std::vector<uint8_t> rgba(alpha ? static_cast<size_t>(w) * 4 : 0);
  std::vector<uint8_t> bgra(alpha ? static_cast<size_t>(row_size) : 0);
  for (int file_row = 0; file_row < h; ++file_row) {
    int picture_row = h - 1 - file_row;
    if (alpha) {
      PictureRowRgba(image, picture_row, rgba.data());
      for (int x = 0; x < w; ++x) {
        bgra[4 * x] = rgba[4 * x + 2];
        bgra[4 * x + 1] = rgba[4 * x + 1];
        bgra[4 * x + 2] = rgba[4 * x];
        bgra[4 * x + 3] = rgba[4 * x + 3];
      }
      if (!put(bgra.data(), bgra.size(), false)) return Status::kIoError;
    } else {
      // Stored rows already have the BMP layout (B,G,R or packed indices).
      const uint8_t* row = image.Row(StoredRow(image, picture_row));
      if (!put(row, static_cast<size_t>(row_size), true)) return Status::kIoError;
    }
  }
  return Status::kOk;
}

}  // namespace

Status EncodeBmp(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  out->clear();
  uint64_t size = 0;
  return EmitBmp(image, &size, [out, &size](const uint8_t* bytes, size_t count, bool) {
    if (out->empty()) out->reserve(static_cast<size_t>(size));
    out->insert(out->end(), bytes, bytes + count);
    return true;
  });
}

Status WriteBmp(const PixelImage& image, std::FILE* file) {
  if (!image.IsValid() || !file) return Status::kInvalidArgument;
  return EmitBmp(image, nullptr, [file](const uint8_t* bytes, size_t count, bool) {
    return std::fwrite(bytes, 1, count, file) == count;
  });
}

namespace {

// Bytes bound for a descriptor, gathered into few writev calls: pieces
// that stay valid until the end (the image's own rows) are written from
// where they are, other pieces are first copied into a staging buffer.
class GatheredWriter {
 public:
  explicit GatheredWriter(int fd) : fd_(fd), staging_(kStagingBytes) {}

  bool Put(const uint8_t* bytes, size_t count, bool lasting) {
    if (count == 0) return true;
    if (!lasting) {
      if (count > staging_.size() - used_ && !Flush()) return false;
      if (count > staging_.size()) return WriteAll(bytes, count);
      std::memcpy(staging_.data() + used_, bytes, count);
      bytes = staging_.data() + used_;
      used_ += count;
    }
    pieces_.push_back(iovec{const_cast<uint8_t*>(bytes), count});
    return pieces_.size() < kMaxPieces || Flush();
  }

  // Writes every gathered piece; false when a write fails.
  bool Flush() {
    size_t first = 0;
    while (first < pieces_.size()) {
      const int n = static_cast<int>(std::min(pieces_.size() - first, kMaxPieces));
      ssize_t written = ::writev(fd_, pieces_.data() + first, n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      // Past the pieces written whole, into the one written in part.
      auto left = static_cast<size_t>(written);
      while (first < pieces_.size() && left >= pieces_[first].iov_len) left -= pieces_[first++].iov_len;
      if (left > 0) {
        pieces_[first].iov_base = static_cast<uint8_t*>(pieces_[first].iov_base) + left;
        pieces_[first].iov_len -= left;
      }
    }
    pieces_.clear();
    used_ = 0;
    return true;
  }

 private:
  static constexpr size_t kStagingBytes = size_t{128} << 10;
  static constexpr size_t kMaxPieces = 1024;  // IOV_MAX on Linux

  bool WriteAll(const uint8_t* bytes, size_t count) {
    while (count > 0) {
      ssize_t written = ::write(fd_, bytes, count);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes += written;
      count -= static_cast<size_t>(written);
    }
    return true;
  }

  int fd_;
  std::vector<uint8_t> staging_;
  size_t used_ = 0;
  std::vector<iovec> pieces_;
};

}  // namespace

Status WriteBmp(const PixelImage& image, int fd) {
  if (!image.IsValid() || fd < 0) return Status::kInvalidArgument;
  GatheredWriter writer(fd);
  Status status = EmitBmp(image, nullptr, [&writer](const uint8_t* bytes, size_t count, bool lasting) {
    return writer.Put(bytes, count, lasting);
  });
  if (status == Status::kOk && !writer.Flush()) status = Status::kIoError;
  return status;
}

Status DecodeBmp(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  if (size < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M') return Status::kCorrupt;
  uint64_t pixel_offset = Get32(data + 10);
  const uint8_t* info = data + kFileHeaderSize;
  uint32_t header_size = Get32(info);
  if (header_size < 12 || kFileHeaderSize + static_cast<uint64_t>(header_size) > size) return Status::kCorrupt;

  int64_t width, height;
  uint32_t bpp, compression = kBiRgb, colors_used = 0;
  uint32_t x_ppm = 0, y_ppm = 0;
  size_t palette_entry_size = 4;
  if (header_size == 12) {  // OS/2 core header
    width = Get16(info + 4);
    height = static_cast<int16_t>(Get16(info + 6));
    bpp = Get16(info + 10);
    palette_entry_size = 3;
  } else {
    if (header_size < kInfoHeaderSize) return Status::kCorrupt;
    width = static_cast<int32_t>(Get32(info + 4));
    height = static_cast<int32_t>(Get32(info + 8));
    bpp = Get16(info + 14);
    compression = Get32(info + 16);
    x_ppm = Get32(info + 24);
    y_ppm = Get32(info + 28);
    colors_used = Get32(info + 32);
  }
  if (compression == kBiRle8 || compression == kBiRle4) return Status::kUnsupported;
  if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields)
    return Status::kUnsupported;
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 1 || height < 1) return Status::kCorrupt;
  if (width > kMaxImageSide || height > kMaxImageSide) return Status::kTooLarge;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Status::kCorrupt;
  if (compression != kBiRgb && bpp != 16 && bpp != 32) return Status::kCorrupt;

  // Bit-field masks sit in the larger headers, or right after the 40-byte one.
  uint32_t masks[4] = {0, 0, 0, 0};
  size_t after_header = kFileHeaderSize + header_size;
  if (compression == kBiRgb) {
    if (bpp == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bpp == 32) {
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
  } else {
    size_t mask_count = compression == kBiAlphaBitfields ? 4 : 3;
    const uint8_t* m = info + 40;
    if (header_size == kInfoHeaderSize) {
      if (after_header + 4 * mask_count > size) return Status::kCorrupt;
      after_header += 4 * mask_count;
    } else if (header_size < 40 + 4 * mask_count) {
      return Status::kCorrupt;
    }
    for (size_t i = 0; i < mask_count; ++i) masks[i] = Get32(m + 4 * i);
    if (header_size >= 56) masks[3] = Get32(m + 12);
  }

  bool indexed = bpp <= 8;
  bool alpha = !indexed && masks[3] != 0;
  Status status = out->Create(static_cast<int>(width), static_cast<int>(height),
                              indexed ? static_cast<int>(bpp) : (alpha ? 32 : 24));
  if (status != Status::kOk) return status;

  if (indexed) {
    uint32_t capacity = 1u << bpp;
    uint32_t count = colors_used == 0 || colors_used > capacity ? capacity : colors_used;
    if (after_header + count * palette_entry_size > size) {
      out->Destroy();
      return Status::kCorrupt;
    }
    for (uint32_t i = 0; i < capacity; ++i) {
      Color c{0, 0, 0, 255};
      if (i < count) {
        const uint8_t* p = data + after_header + i * palette_entry_size;
        c = Color{p[2], p[1], p[0], 255};
      }
      out->SetPaletteColor(static_cast<int>(i), c);
    }
  }

  uint64_t row_size = ((static_cast<uint64_t>(bpp) * static_cast<uint64_t>(width) + 31) / 32) * 4;
  uint64_t needed = row_size * static_cast<uint64_t>(height);
  if (pixel_offset > size || size - pixel_offset < needed) {
    out->Destroy();
    return Status::kCorrupt;
  }
  Channel channels[4] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2]), Channel(masks[3])};
  size_t copy_bytes = static_cast<size_t>((static_cast<uint64_t>(bpp) * static_cast<uint64_t>(width) + 7) / 8);
  for (int64_t file_row = 0; file_row < height; ++file_row) {
    const uint8_t* src = data + pixel_offset + static_cast<uint64_t>(file_row) * row_size;
    int y = static_cast<int>(top_down ? file_row : height - 1 - file_row);
    uint8_t* dst = out->Row(y);
    if (indexed || (bpp == 24 && compression == kBiRgb)) {
      std::memcpy(dst, src, copy_bytes);
      continue;
    }
    for (int64_t x = 0; x < width; ++x) {
      uint32_t pixel;
      if (bpp == 16) pixel = Get16(src + 2 * x);
      else if (bpp == 24) pixel = src[3 * x] | (src[3 * x + 1] << 8) | (src[3 * x + 2] << 16);
      else pixel = Get32(src + 4 * x);
      Color c{channels[0].Extract(pixel), channels[1].Extract(pixel), channels[2].Extract(pixel),
              alpha ? channels[3].Extract(pixel) : uint8_t{255}};
      out->SetPixelColor(static_cast<int>(x), y, c, alpha);
    }
  }
  int x_dpi = PixelsPerMeterToDpi(x_ppm), y_dpi = PixelsPerMeterToDpi(y_ppm);
  if (x_dpi > 0) out->SetXDpi(x_dpi);
  if (y_dpi > 0) out->SetYDpi(y_dpi);
  return Status::kOk;
}

}  // namespace image
