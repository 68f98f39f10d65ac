#include "platform/image/png_codec.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

// libpng leaves through png_longjmp on errors; the functions that set the
// jump point keep no objects with destructors alive across it.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

struct WriteTarget {
  std::vector<uint8_t>* out;
  bool failed;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
  if (target->failed) return;
  try {
    target->out->insert(target->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    target->failed = true;
  }
}

void FlushBytes(png_structp) {}

struct EncodeJob {
  const PixelImage* image;
  WriteTarget target;
  uint8_t* row;  // Width() * 4 bytes for RGBA rows
};

// zlib's level for image data: page images (text on white) come out
// smaller with libpng's adaptive filters at 3 than at zlib's default 6,
// and faster.
constexpr int kDeflateLevel = 3;
// Rows sampled, and the share of pixels equal to their left neighbour,
// for an image to count as flat.
constexpr int kFlatSampleRows = 64;
constexpr double kFlatShare = 0.9;

// Whether most of a colour image's pixels repeat their left neighbour:
// rendered pages of text and drawings. Such images compress smaller
// unfiltered, and libpng's choice among its filters is most of the time
// of encoding them; photographs keep the adaptive filters.
bool IsFlatColourImage(const PixelImage& image) {
  if (image.Bpp() != 24 || image.Width() < 2 || image.Height() < 1) return false;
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

// The flat colour images' writer: the rows unfiltered (filter byte 0)
// through one raw deflate stream at kDeflateLevel inside a zlib stream,
// whose Adler-32 and the chunks' CRC-32 are computed by libdeflate. One
// IDAT chunk holds the whole stream. The pixels are those libpng writes.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Rows turned into RGB and filter bytes per deflate call.
constexpr int kRowsPerBlock = 16;
// An IDAT chunk holds at most 2^31 - 1 bytes.
constexpr size_t kMaxChunkBytes = 0x7FFFFFFF;

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  out->insert(out->end(), bytes, bytes + 4);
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

// Starts a chunk of type `type`; its length follows at EndChunk.
size_t BeginChunk(std::vector<uint8_t>* out, const char* type) {
  const size_t start = out->size();
  PutU32(out, 0);
  out->insert(out->end(), type, type + 4);
  return start;
}

// Writes the 24-bit image without alpha as an unfiltered RGB PNG; false
// when deflate fails or the data does not fit one chunk. Throws
// std::bad_alloc when the output cannot grow.
bool EncodeFlatRgb(const PixelImage& image, std::vector<uint8_t>* out) {
  const size_t width = static_cast<size_t>(image.Width());
  const size_t rowBytes = 1 + 3 * width;
  out->insert(out->end(), kPngSignature, kPngSignature + 8);
  size_t chunk = BeginChunk(out, "IHDR");
  PutU32(out, static_cast<uint32_t>(image.Width()));
  PutU32(out, static_cast<uint32_t>(image.Height()));
  const uint8_t header[5] = {8, PNG_COLOR_TYPE_RGB, 0, 0, 0};
  out->insert(out->end(), header, header + 5);
  EndChunk(out, chunk);
  chunk = BeginChunk(out, "pHYs");
  PutU32(out, DpiToPixelsPerMeter(image.XDpi()));
  PutU32(out, DpiToPixelsPerMeter(image.YDpi()));
  out->push_back(PNG_RESOLUTION_METER);
  EndChunk(out, chunk);

  chunk = BeginChunk(out, "IDAT");
  // The zlib header: deflate with a 32 KiB window, no dictionary.
  out->push_back(0x78);
  out->push_back(0x5E);
  z_stream stream{};
  if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::vector<uint8_t> block;
  std::vector<uint8_t> buffer(64 * 1024);
  uint32_t adler = 1;
  bool ok = true;
  try {
    block.resize(rowBytes * kRowsPerBlock);
    for (int first = 0; ok && first < image.Height(); first += kRowsPerBlock) {
      const int rows = std::min(kRowsPerBlock, image.Height() - first);
      for (int r = 0; r < rows; ++r) {
        uint8_t* row = block.data() + static_cast<size_t>(r) * rowBytes;
        row[0] = PNG_FILTER_VALUE_NONE;
        PictureRowRgb(image, first + r, row + 1);
      }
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
  if (out->size() - chunk - 8 > kMaxChunkBytes) return false;
  EndChunk(out, chunk);
  chunk = BeginChunk(out, "IEND");
  EndChunk(out, chunk);
  return true;
}

bool RunEncode(EncodeJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const PixelImage& image = *job->image;
  png_set_write_fn(png, &job->target, WriteBytes, FlushBytes);
  bool alpha = image.AlphaIsValid();
  bool indexed = !alpha && image.Bpp() <= 8;
  int color_type = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : (indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()),
               indexed ? image.Bpp() : 8, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    png_color palette[kMaxPaletteSize];
    for (int i = 0; i < image.PaletteSize(); ++i) {
      Color c = image.GetPaletteColor(i);
      palette[i] = png_color{c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, palette, image.PaletteSize());
  }
  png_set_pHYs(png, info, DpiToPixelsPerMeter(image.XDpi()), DpiToPixelsPerMeter(image.YDpi()),
               PNG_RESOLUTION_METER);
  png_set_compression_level(png, kDeflateLevel);
  png_write_info(png, info);
  if (!alpha && !indexed) png_set_bgr(png);
  for (int r = 0; r < image.Height(); ++r) {
    if (alpha) {
      PictureRowRgba(image, r, job->row);
      png_write_row(png, job->row);
    } else {
      png_write_row(png, image.Row(StoredRow(image, r)));
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct ReadSource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  if (source->size - source->position < length) png_error(png, "truncated");
  std::memcpy(data, source->data + source->position, length);
  source->position += length;
}

struct DecodeJob {
  ReadSource source;
  PixelImage* out;
  Status status;
  uint8_t* buffer;  // malloc'd rows of 4-channel output; freed by the caller
};

void RunDecode(DecodeJob* job) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) {
    job->status = Status::kOutOfMemory;
    return;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    job->out->Destroy();
    if (job->status == Status::kOk) job->status = Status::kCorrupt;
    return;
  }
  // Sizes are checked below, so that an oversized file reads as too large.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
  png_set_read_fn(png, &job->source, ReadBytes);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  if (width > static_cast<png_uint_32>(kMaxImageSide) || height > static_cast<png_uint_32>(kMaxImageSide)) {
    job->status = Status::kTooLarge;
    png_longjmp(png, 1);
  }
  int color_type = png_get_color_type(png, info);
  bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  bool indexed = color_type == PNG_COLOR_TYPE_PALETTE && !has_trns;
  bool gray = color_type == PNG_COLOR_TYPE_GRAY && !has_trns;
  png_set_strip_16(png);
  if (indexed) {
    png_set_packing(png);
  } else if (gray) {
    png_set_expand_gray_1_2_4_to_8(png);
  } else {
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
  }
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  int channels = png_get_channels(png, info);
  bool alpha = channels == 4;
  job->status = job->out->Create(static_cast<int>(width), static_cast<int>(height),
                                 indexed || gray ? 8 : (alpha ? 32 : 24));
  if (job->status != Status::kOk) {
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  if (indexed) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (int i = 0; i < kMaxPaletteSize; ++i)
      job->out->SetPaletteColor(i, i < count ? Color{palette[i].red, palette[i].green, palette[i].blue, 255}
                                             : Color{0, 0, 0, 255});
  }
  if (alpha) {
    // Interlaced passes revisit every row, so they need all rows at once.
    size_t rows = passes > 1 ? height : 1;
    uint64_t bytes = static_cast<uint64_t>(width) * 4 * rows;
    if (bytes > kMaxImageBytes) {
      job->status = Status::kTooLarge;
      png_longjmp(png, 1);
    }
    job->buffer = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes), 1));
    if (!job->buffer) {
      job->status = Status::kOutOfMemory;
      png_longjmp(png, 1);
    }
  }
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      uint8_t* row = alpha ? job->buffer + (passes > 1 ? static_cast<size_t>(y) * width * 4 : 0)
                           : job->out->Row(static_cast<int>(y));
      png_read_row(png, row, nullptr);
      if (alpha && pass == passes - 1) {
        uint8_t* dst = job->out->Row(static_cast<int>(y));
        uint8_t* a = job->out->AlphaRow(static_cast<int>(y));
        for (png_uint_32 x = 0; x < width; ++x) {
          std::memcpy(dst + 3 * x, row + 4 * x, 3);
          a[x] = row[4 * x + 3];
        }
      }
    }
  }
  png_uint_32 x_ppm = 0, y_ppm = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &x_ppm, &y_ppm, &unit) && unit == PNG_RESOLUTION_METER) {
    if (int dpi = PixelsPerMeterToDpi(x_ppm); dpi > 0) job->out->SetXDpi(dpi);
    if (int dpi = PixelsPerMeterToDpi(y_ppm); dpi > 0) job->out->SetYDpi(dpi);
  }
  png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

Status EncodePng(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  out->clear();
  if (image.Bpp() == 24 && !image.AlphaIsValid() && IsFlatColourImage(image)) {
    try {
      if (EncodeFlatRgb(image, out)) return Status::kOk;
    } catch (const std::bad_alloc&) {
      out->clear();
      return Status::kOutOfMemory;
    }
    out->clear();
    return Status::kCodecError;
  }
  std::vector<uint8_t> row(static_cast<size_t>(image.Width()) * 4);
  EncodeJob job{&image, WriteTarget{out, false}, row.data()};
  bool ok = RunEncode(&job);
  if (job.target.failed) return Status::kOutOfMemory;
  return ok ? Status::kOk : Status::kCodecError;
}

Status DecodePng(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Status::kCorrupt;
  DecodeJob job{ReadSource{data, size, 0}, out, Status::kOk, nullptr};
  RunDecode(&job);
  std::free(job.buffer);
  return job.status;
}

}  // namespace image
