#include "platform/image/png_rgb_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "platform/image/deflate_scratch_pool.h"
#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kResolutionPerMetre = 1;
// An IDAT chunk holds at most 2^31 - 1 bytes.
constexpr size_t kMaxChunkBytes = 0x7FFFFFFF;

// libdeflate's level for images deflated in one piece. On rendered pages
// (text and drawings on white) level 2 is the fastest of libdeflate's
// levels and of zlib's 1 to 3, and smaller than zlib's 3; the higher
// levels save a few per cent for a quarter more time.
constexpr int kWholeDeflateLevel = 2;
// zlib's level for images streamed a block of rows at a time.
constexpr int kStreamDeflateLevel = 3;
// Rows filtered per deflate call when streaming.
constexpr int kRowsPerBlock = 16;

// Rows sampled, and the share of pixels equal to their left neighbour, for
// an image to count as flat.
constexpr int kFlatSampleRows = 64;
constexpr double kFlatShare = 0.9;

// The sample that picks the filter of an image that is not flat: bands of
// consecutive rows spread over its height.
constexpr int kFilterSampleBands = 4;
constexpr int kFilterSampleBandRows = 16;

constexpr PngFilter kFilters[] = {PngFilter::kNone, PngFilter::kSub, PngFilter::kUp, PngFilter::kAverage,
                                  PngFilter::kPaeth};

uint8_t PaethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Whether most of a colour image's pixels repeat their left neighbour:
// rendered pages of text and drawings, which compress smallest unfiltered.
bool IsFlatColourImage(const PixelImage& image) {
  if (image.Width() < 2) return false;
  const int step = std::max(1, image.Height() / kFlatSampleRows);
  uint64_t same = 0, total = 0;
  for (int r = 0; r < image.Height(); r += step) {
    const uint8_t* row = image.Row(r);
    for (int x = 1; x < image.Width(); ++x) {
      const uint8_t* pixel = row + 3 * x;
      same += pixel[0] == pixel[-3] && pixel[1] == pixel[-2] && pixel[2] == pixel[-1];
    }
    total += static_cast<uint64_t>(image.Width() - 1);
  }
  return static_cast<double>(same) >= kFlatShare * static_cast<double>(total);
}

// The image's picture rows as R, G, B filtered with one filter, each
// written as its filter byte and 3 x Width() bytes. Rows may be asked for
// in any order; consecutive rows reuse the row above already converted.
class FilteredRows {
 public:
  FilteredRows(const PixelImage& image, PngFilter filter)
      : image_(image),
        filter_(filter),
        bytes_(static_cast<size_t>(image.Width()) * 3),
        current_(filter == PngFilter::kNone ? 0 : bytes_),
        above_(filter == PngFilter::kNone ? 0 : bytes_) {}

  size_t RowBytes() const { return bytes_ + 1; }

  void Write(int row, uint8_t* out) {
    if (filter_ == PngFilter::kNone) {
      out[0] = static_cast<uint8_t>(PngFilter::kNone);
      PictureRowRgb(image_, row, out + 1);
      return;
    }
    if (row == 0) {
      std::fill(above_.begin(), above_.end(), uint8_t{0});
    } else if (last_ == row - 1) {
      std::swap(above_, current_);
    } else {
      PictureRowRgb(image_, row - 1, above_.data());
    }
    PictureRowRgb(image_, row, current_.data());
    FilterPngRow(filter_, current_.data(), above_.data(), bytes_, 3, out);
    last_ = row;
  }

 private:
  const PixelImage& image_;
  PngFilter filter_;
  size_t bytes_;
  std::vector<uint8_t> current_;  // picture row last_ as R, G, B
  std::vector<uint8_t> above_;
  int last_ = -1;
};

// The filter for the image: none when it is flat, otherwise the one whose
// sample rows libdeflate packs smallest (the lower filter on a tie).
PngFilter ChooseFilter(const PixelImage& image, libdeflate_compressor* compressor) {
  if (IsFlatColourImage(image)) return PngFilter::kNone;
  std::vector<int> rows;
  const int height = image.Height();
  if (height <= kFilterSampleBands * kFilterSampleBandRows) {
    for (int r = 0; r < height; ++r) rows.push_back(r);
  } else {
    for (int band = 0; band < kFilterSampleBands; ++band) {
      const int first = static_cast<int>(static_cast<int64_t>(height - kFilterSampleBandRows) * band /
                                         (kFilterSampleBands - 1));
      for (int r = first; r < first + kFilterSampleBandRows; ++r) rows.push_back(r);
    }
  }
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 3 + 1;
  std::vector<uint8_t> sample(rows.size() * rowBytes);
  std::vector<uint8_t> packed(libdeflate_deflate_compress_bound(compressor, sample.size()));
  PngFilter best = PngFilter::kNone;
  size_t bestSize = std::numeric_limits<size_t>::max();
  for (PngFilter filter : kFilters) {
    FilteredRows filtered(image, filter);
    for (size_t i = 0; i < rows.size(); ++i) filtered.Write(rows[i], sample.data() + i * rowBytes);
    size_t size = libdeflate_deflate_compress(compressor, sample.data(), sample.size(), packed.data(), packed.size());
    if (size == 0) size = std::numeric_limits<size_t>::max() - 1;
    if (size < bestSize) {
      best = filter;
      bestSize = size;
    }
  }
  return best;
}

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  out->insert(out->end(), bytes, bytes + 4);
}

// Starts a chunk of type `type`; its length follows at EndChunk.
size_t BeginChunk(std::vector<uint8_t>* out, const char* type) {
  const size_t start = out->size();
  PutU32(out, 0);
  out->insert(out->end(), type, type + 4);
  return start;
}

// Ends the chunk whose length field starts at `start`: its length and CRC.
void EndChunk(std::vector<uint8_t>* out, size_t start) {
  const size_t length = out->size() - start - 8;
  const uint32_t value = static_cast<uint32_t>(length);
  (*out)[start] = static_cast<uint8_t>(value >> 24);
  (*out)[start + 1] = static_cast<uint8_t>(value >> 16);
  (*out)[start + 2] = static_cast<uint8_t>(value >> 8);
  (*out)[start + 3] = static_cast<uint8_t>(value);
  PutU32(out, libdeflate_crc32(0, out->data() + start + 4, length + 4));
}

// All filtered rows in the scratch's buffer, deflated by libdeflate into
// one zlib stream appended to `out`; false when deflate fails. Throws
// std::bad_alloc when a buffer cannot be had.
bool DeflateWhole(const PixelImage& image, PngFilter filter, DeflateScratch* scratch, std::vector<uint8_t>* out) {
  FilteredRows filtered(image, filter);
  const size_t rowBytes = filtered.RowBytes();
  const size_t total = rowBytes * static_cast<size_t>(image.Height());
  uint8_t* rows = scratch->Rows(total);
  // Only the bytes written of the bound's buffer are touched.
  const size_t bound = libdeflate_zlib_compress_bound(scratch->compressor, total);
  uint8_t* packed = scratch->Packed(bound);
  if (!rows || !packed) throw std::bad_alloc();
  for (int r = 0; r < image.Height(); ++r) filtered.Write(r, rows + static_cast<size_t>(r) * rowBytes);
  const size_t size = libdeflate_zlib_compress(scratch->compressor, rows, total, packed, bound);
  if (size == 0) return false;
  out->insert(out->end(), packed, packed + size);
  return true;
}

// The filtered rows a block at a time through one raw zlib deflate stream
// inside a zlib header and libdeflate's Adler-32, appended to `out`; false
// when deflate fails.
bool DeflateStreamed(const PixelImage& image, PngFilter filter, std::vector<uint8_t>* out) {
  FilteredRows filtered(image, filter);
  const size_t rowBytes = filtered.RowBytes();
  // The zlib header: deflate with a 32 KiB window, no dictionary.
  out->push_back(0x78);
  out->push_back(0x5E);
  z_stream stream{};
  if (deflateInit2(&stream, kStreamDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::vector<uint8_t> block;
  std::vector<uint8_t> buffer(64 * 1024);
  uint32_t adler = 1;
  bool ok = true;
  try {
    block.resize(rowBytes * kRowsPerBlock);
    for (int first = 0; ok && first < image.Height(); first += kRowsPerBlock) {
      const int rows = std::min(kRowsPerBlock, image.Height() - first);
      for (int r = 0; r < rows; ++r) filtered.Write(first + r, block.data() + static_cast<size_t>(r) * rowBytes);
      const size_t bytes = static_cast<size_t>(rows) * rowBytes;
      adler = libdeflate_adler32(adler, block.data(), bytes);
      stream.next_in = block.data();
      stream.avail_in = static_cast<uInt>(bytes);
      const int flush = first + rows >= image.Height() ? Z_FINISH : Z_NO_FLUSH;
      int result = Z_OK;
      do {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) {
          ok = false;
          break;
        }
        out->insert(out->end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
      } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
  } catch (...) {
    deflateEnd(&stream);
    throw;
  }
  deflateEnd(&stream);
  if (!ok) return false;
  PutU32(out, adler);
  return true;
}

}  // namespace

void FilterPngRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t bytes, int bpp, uint8_t* out) {
  out[0] = static_cast<uint8_t>(filter);
  uint8_t* o = out + 1;
  const size_t left = std::min(bytes, static_cast<size_t>(bpp));
  switch (filter) {
    case PngFilter::kNone:
      std::memcpy(o, row, bytes);
      return;
    case PngFilter::kSub:
      std::memcpy(o, row, left);
      for (size_t i = left; i < bytes; ++i) o[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
      return;
    case PngFilter::kUp:
      for (size_t i = 0; i < bytes; ++i) o[i] = static_cast<uint8_t>(row[i] - above[i]);
      return;
    case PngFilter::kAverage:
      for (size_t i = 0; i < left; ++i) o[i] = static_cast<uint8_t>(row[i] - (above[i] >> 1));
      for (size_t i = left; i < bytes; ++i) o[i] = static_cast<uint8_t>(row[i] - ((row[i - bpp] + above[i]) >> 1));
      return;
    case PngFilter::kPaeth:
      for (size_t i = 0; i < left; ++i) o[i] = static_cast<uint8_t>(row[i] - above[i]);
      for (size_t i = left; i < bytes; ++i)
        o[i] = static_cast<uint8_t>(row[i] - PaethPredictor(row[i - bpp], above[i], above[i - bpp]));
      return;
  }
}

Status EncodeRgbPng(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!out || !image.IsValid() || image.Bpp() != 24 || image.AlphaIsValid()) return Status::kInvalidArgument;
  out->clear();
  DeflateScratchPool& pool = DeflateScratchPool::Shared();
  std::unique_ptr<DeflateScratch> scratch = pool.Take(kWholeDeflateLevel);
  if (!scratch) return Status::kOutOfMemory;
  const PngFilter filter = ChooseFilter(image, scratch->compressor);

  out->insert(out->end(), kPngSignature, kPngSignature + 8);
  size_t chunk = BeginChunk(out, "IHDR");
  PutU32(out, static_cast<uint32_t>(image.Width()));
  PutU32(out, static_cast<uint32_t>(image.Height()));
  const uint8_t header[5] = {8, kColourTypeRgb, 0, 0, 0};
  out->insert(out->end(), header, header + 5);
  EndChunk(out, chunk);
  chunk = BeginChunk(out, "pHYs");
  PutU32(out, DpiToPixelsPerMeter(image.XDpi()));
  PutU32(out, DpiToPixelsPerMeter(image.YDpi()));
  out->push_back(kResolutionPerMetre);
  EndChunk(out, chunk);

  chunk = BeginChunk(out, "IDAT");
  const uint64_t filteredBytes = (static_cast<uint64_t>(image.Width()) * 3 + 1) * static_cast<uint64_t>(image.Height());
  const bool ok = filteredBytes <= kMaxPngWholeDeflateBytes
                      ? DeflateWhole(image, filter, scratch.get(), out)
                      : DeflateStreamed(image, filter, out);
  pool.Give(std::move(scratch));
  if (!ok || out->size() - chunk - 8 > kMaxChunkBytes) {
    out->clear();
    return Status::kCodecError;
  }
  EndChunk(out, chunk);
  chunk = BeginChunk(out, "IEND");
  EndChunk(out, chunk);
  return Status::kOk;
}

}  // namespace image
