/*
 * Converts between PixelImage and PNG bytes in memory. EncodePng sends opaque 24-bit images to
 * EncodeRgbPng and the others through RunEncode, whose output libpng hands to WriteBytes;
 * DecodePng checks the signature and lets RunDecode pull the data through ReadBytes. Both Run
 * functions work on a job struct in their caller's frame, so results and buffers outlive a libpng
 * error jump and the caller can read or free them afterwards.
 */
#include "platform/image/png_codec.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"
#include "platform/image/png_rgb_encoder.h"

namespace image {
namespace {

// libpng leaves through png_longjmp on errors; the functions that set the
// jump point keep no objects with destructors alive across it.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Drops warnings, which libpng would otherwise print to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

struct WriteTarget {
  std::vector<uint8_t>* out;
  // Set when an append ran out of memory; the bytes after it are dropped.
  bool failed;
};

// Called from libpng's C code, so an exception must not leave it: running out of memory is only
// noted in the target, and libpng carries on unaware.
void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
  if (target->failed) return;
  try {
    target->out->insert(target->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    target->failed = true;
  }
}

// Nothing is held back, so there is nothing to flush. With a null flush callback libpng could fall
// back to its stdio one, which expects a FILE.
void FlushBytes(png_structp) {}

struct EncodeJob {
  const PixelImage* image;
  WriteTarget target;
  uint8_t* row;  // Width() * 4 bytes for RGBA rows
};

// zlib's level for the images libpng writes (indexed ones and those with
// alpha), with its adaptive filters.
constexpr int kDeflateLevel = 3;

bool RunEncode(EncodeJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // An error in any later libpng call lands here a second time, with setjmp returning nonzero.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const PixelImage& image = *job->image;
  png_set_write_fn(png, &job->target, WriteBytes, FlushBytes);
  // Opaque 24-bit images go to EncodeRgbPng: what comes here has alpha or
  // is indexed.
  bool alpha = image.AlphaIsValid();
  bool indexed = !alpha;
  // An indexed image that has an alpha plane is also written as RGBA, with 8 bits per channel.
  int color_type = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_PALETTE;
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
  // Has to precede png_write_info, which writes the header chunks.
  png_set_pHYs(png, info, DpiToPixelsPerMeter(image.XDpi()), DpiToPixelsPerMeter(image.YDpi()),
               PNG_RESOLUTION_METER);
  png_set_compression_level(png, kDeflateLevel);
  png_write_info(png, info);
  for (int r = 0; r < image.Height(); ++r) {
    if (alpha) {
      PictureRowRgba(image, r, job->row);
      png_write_row(png, job->row);
    } else {
      // Stored indexed rows already have PNG's packing, first pixel in the high bits, so they go
      // out unconverted; StoredRow maps the picture row to its place in memory.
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
  // position never exceeds size, so the subtraction cannot wrap. With size 100 and position 96, a
  // request for 8 bytes finds 4 and ends in the error jump.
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
  // Error exit for libpng's own failures and for the png_longjmp calls below. A status set before
  // the jump, such as kTooLarge, is kept; one still kOk means libpng itself failed and becomes
  // kCorrupt.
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
    // Spreads 1, 2 and 4-bit indices to one byte each, to fit the 8-bit image made below.
    png_set_packing(png);
  } else if (gray) {
    png_set_expand_gray_1_2_4_to_8(png);
  } else {
    // Expands palettes and low-depth grey to 8-bit samples and tRNS to alpha; with grey turned to
    // RGB, 3 or 4 channels in B, G, R order result.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
  }
  int passes = png_set_interlace_handling(png);
  // Applies the transformations requested above, so the channel count read next describes the
  // output rows.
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
    // Fills all entries, since Create left a grey ramp that would otherwise show for indices
    // beyond the file's palette.
    for (int i = 0; i < kMaxPaletteSize; ++i)
      job->out->SetPaletteColor(i, i < count ? Color{palette[i].red, palette[i].green, palette[i].blue, 255}
                                             : Color{0, 0, 0, 255});
  }
  if (alpha) {
    // Interlaced passes revisit every row, so they need all rows at once.
    size_t rows = passes > 1 ? height : 1;
    // For a 1000 x 500 RGBA picture this is 4,000 bytes when one row is reused, and 2,000,000 when
    // interlaced.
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
      // Without alpha libpng writes straight into the image, whose rows also keep the pixels of
      // earlier passes.
      uint8_t* row = alpha ? job->buffer + (passes > 1 ? static_cast<size_t>(y) * width * 4 : 0)
                           : job->out->Row(static_cast<int>(y));
      png_read_row(png, row, nullptr);
      // Rows are complete only in the last pass; then colour and alpha are split into their
      // separate planes.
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
    // A result of 0 leaves the default resolution in place.
    if (int dpi = PixelsPerMeterToDpi(x_ppm); dpi > 0) job->out->SetXDpi(dpi);
    if (int dpi = PixelsPerMeterToDpi(y_ppm); dpi > 0) job->out->SetYDpi(dpi);
  }
  png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

Status EncodePng(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  out->clear();
  if (image.Bpp() == 24 && !image.AlphaIsValid()) {
    try {
      return EncodeRgbPng(image, out);
    } catch (const std::bad_alloc&) {
      out->clear();
      return Status::kOutOfMemory;
    }
  }
  // The row buffer is owned here because an error jump out of RunEncode would skip a vector's
  // destructor there.
  std::vector<uint8_t> row(static_cast<size_t>(image.Width()) * 4);
  EncodeJob job{&image, WriteTarget{out, false}, row.data()};
  bool ok = RunEncode(&job);
  // Checked before ok, since RunEncode can return true although WriteBytes dropped data.
  if (job.target.failed) return Status::kOutOfMemory;
  return ok ? Status::kOk : Status::kCodecError;
}

Status DecodePng(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Status::kCorrupt;
  // Reading starts at position 0, as libpng expects to read the signature itself.
  DecodeJob job{ReadSource{data, size, 0}, out, Status::kOk, nullptr};
  RunDecode(&job);
  // RunDecode leaves the buffer allocated on success and failure alike; it is null when no alpha
  // rows were needed, which free accepts.
  std::free(job.buffer);
  return job.status;
}

}  // namespace image
