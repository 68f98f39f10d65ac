#include "platform/pdf/codec/jpx_decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/jpx_stream.h"

namespace {

constexpr uint8_t kJp2Signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr uint8_t kJ2kSignature[] = {0xFF, 0x4F, 0xFF, 0x51};

// Owns the OpenJPEG objects of one decoding.
struct JpxDecodeJob {
  CPdfiumJpxSource source;
  opj_codec_t* codec = nullptr;
  void* stream = nullptr;
  opj_image_t* image = nullptr;
  ~JpxDecodeJob() {
    if (image) opj_image_destroy(image);
    if (codec) opj_destroy_codec(codec);
    PdfiumDestroyJpxStream(stream);
  }
};

bool DetectFormat(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT* format) {
  if (size >= sizeof kJp2Signature && std::memcmp(data, kJp2Signature, sizeof kJp2Signature) == 0) {
    *format = OPJ_CODEC_JP2;
    return true;
  }
  if (size >= sizeof kJ2kSignature && std::memcmp(data, kJ2kSignature, sizeof kJ2kSignature) == 0) {
    *format = OPJ_CODEC_J2K;
    return true;
  }
  return false;
}

// Opens the data and reads the main header into job->image.
bool OpenJpx(const uint8_t* data, size_t size, bool keep_indices, JpxDecodeJob* job) {
  OPJ_CODEC_FORMAT format;
  if (!data || !DetectFormat(data, size, &format)) return false;
  job->source.data = data;
  job->source.size = size;
  job->codec = opj_create_decompress(format);
  if (!job->codec) return false;
  PdfiumSilenceJpxCodec(job->codec);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  if (keep_indices) params.flags |= OPJ_DPARAMETERS_IGNORE_PCLR_CMAP_CDEF_FLAG;
  if (!opj_setup_decoder(job->codec, &params)) return false;
  job->stream = PdfiumCreateJpxReadStream(&job->source);
  if (!job->stream) return false;
  return opj_read_header(static_cast<opj_stream_t*>(job->stream), job->codec, &job->image) &&
         job->image;
}

uint32_t CeilDiv(uint32_t a, uint32_t b) { return static_cast<uint32_t>((uint64_t(a) + b - 1) / b); }

// Size of a component on the reference grid of `image`.
void ComponentSize(const opj_image_t* image, const opj_image_comp_t& comp, uint32_t* w, uint32_t* h) {
  *w = CeilDiv(image->x1, comp.dx) - CeilDiv(image->x0, comp.dx);
  *h = CeilDiv(image->y1, comp.dy) - CeilDiv(image->y0, comp.dy);
}

// Checks the header against the caps; the decoder keeps one 32-bit plane
// per component, the output one byte per sample.
bool HeaderAcceptable(const opj_image_t* image) {
  if (image->x1 <= image->x0 || image->y1 <= image->y0) return false;
  if (image->numcomps < 1 || image->numcomps > static_cast<OPJ_UINT32>(pdfium_limits::kMaxJpxComponents)) {
    return false;
  }
  const uint64_t width = image->x1 - image->x0;
  const uint64_t height = image->y1 - image->y0;
  if (width > pdfium_limits::kMaxImageDimension || height > pdfium_limits::kMaxImageDimension) return false;
  uint64_t working = 0;
  for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) {
    const opj_image_comp_t& comp = image->comps[c];
    if (comp.dx == 0 || comp.dy == 0 || comp.prec < 1 || comp.prec > 16) return false;
    uint32_t w, h;
    ComponentSize(image, comp, &w, &h);
    working += uint64_t(w) * h * sizeof(OPJ_INT32);
  }
  // Half the working budget leaves room for tile buffers and palette expansion.
  return working <= pdfium_limits::kMaxCodecMemory / 2 && width * height * image->numcomps <= pdfium_limits::kMaxBitmapBytes;
}

PdfiumColorHint HintFor(OPJ_COLOR_SPACE space, int colour_components) {
  switch (space) {
    case OPJ_CLRSPC_GRAY: return PdfiumColorHint::kGray;
    case OPJ_CLRSPC_SRGB:
    case OPJ_CLRSPC_SYCC: return PdfiumColorHint::kRgb;
    case OPJ_CLRSPC_CMYK: return PdfiumColorHint::kCmyk;
    default: break;
  }
  switch (colour_components) {
    case 1: return PdfiumColorHint::kGray;
    case 3: return PdfiumColorHint::kRgb;
    case 4: return PdfiumColorHint::kCmyk;
    default: return PdfiumColorHint::kUnknown;
  }
}

// Index of the alpha component, or -1. The channel definition box marks it;
// without one, a component beyond gray or RGB counts as alpha.
int FindAlpha(const opj_image_t* image) {
  for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) {
    if (image->comps[c].alpha) return static_cast<int>(c);
  }
  const OPJ_UINT32 n = image->numcomps;
  if ((image->color_space == OPJ_CLRSPC_GRAY && n == 2) ||
      ((image->color_space == OPJ_CLRSPC_SRGB || image->color_space == OPJ_CLRSPC_SYCC) && n == 4)) {
    return static_cast<int>(n - 1);
  }
  return -1;
}

// One component of the decoded image as 8-bit samples on the full grid.
// Raw keeps the values (palette indices); otherwise they are scaled to 0-255.
void ExtractPlane(const opj_image_t* image, const opj_image_comp_t& comp, bool raw,
                  uint8_t* dst, size_t dst_step, size_t dst_stride) {
  const uint32_t width = image->x1 - image->x0;
  const uint32_t height = image->y1 - image->y0;
  uint32_t cw, ch;
  ComponentSize(image, comp, &cw, &ch);
  if (!comp.data || cw == 0 || ch == 0) return;
  const int32_t offset = comp.sgnd ? (1 << (comp.prec - 1)) : 0;
  const int32_t max = (1 << comp.prec) - 1;
  const uint32_t x_origin = CeilDiv(image->x0, comp.dx);
  const uint32_t y_origin = CeilDiv(image->y0, comp.dy);
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t cy = std::min(ch - 1, (image->y0 + y) / comp.dy - y_origin);
    const OPJ_INT32* src = comp.data + size_t(cy) * cw;
    uint8_t* row = dst + size_t(y) * dst_stride;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t cx = std::min(cw - 1, (image->x0 + x) / comp.dx - x_origin);
      int32_t v = std::clamp(src[cx] + offset, 0, max);
      if (comp.prec > 8) {
        v >>= comp.prec - 8;
      } else if (!raw && comp.prec < 8) {
        v = (v * 255 + max / 2) / max;
      }
      row[size_t(x) * dst_step] = static_cast<uint8_t>(std::min(v, 255));
    }
  }
}

uint8_t ClampToByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// sYCC (ITU-R BT.601 full range) to RGB, in place on interleaved samples.
void SyccToRgb(uint8_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i, pixels += 3) {
    const double y = pixels[0], cb = pixels[1] - 128.0, cr = pixels[2] - 128.0;
    pixels[0] = ClampToByte(y + 1.402 * cr);
    pixels[1] = ClampToByte(y - 0.344136 * cb - 0.714136 * cr);
    pixels[2] = ClampToByte(y + 1.772 * cb);
  }
}

// Three components whose chroma is subsampled are YCC data, whatever the file says.
bool LooksLikeSycc(const opj_image_t* image) {
  if (image->color_space == OPJ_CLRSPC_SYCC) return true;
  if (image->numcomps != 3 || image->color_space == OPJ_CLRSPC_SRGB) return false;
  const opj_image_comp_t* c = image->comps;
  return c[0].dx == 1 && c[0].dy == 1 && (c[1].dx != 1 || c[1].dy != 1 || c[2].dx != 1 || c[2].dy != 1);
}

}  // namespace

bool PdfiumReadJpxHeader(const uint8_t* data, size_t size, CPdfiumJpxInfo* info) {
  if (!info) return false;
  *info = CPdfiumJpxInfo();
  JpxDecodeJob job;
  if (!OpenJpx(data, size, false, &job)) return false;
  const opj_image_t* image = job.image;
  if (image->x1 <= image->x0 || image->y1 <= image->y0 || image->numcomps < 1) return false;
  const uint32_t w = image->x1 - image->x0, h = image->y1 - image->y0;
  if (w > pdfium_limits::kMaxImageDimension || h > pdfium_limits::kMaxImageDimension) return false;
  info->width = static_cast<int>(w);
  info->height = static_cast<int>(h);
  info->components = static_cast<int>(image->numcomps);
  info->bits_per_component = static_cast<int>(image->comps[0].prec);
  info->color = HintFor(image->color_space, info->components);
  return true;
}

bool PdfiumDecodeJpx(const uint8_t* data, size_t size, const CPdfiumJpxOptions& options,
                     CPdfiumDecodedImage* out) {
  if (!out) return false;
  *out = CPdfiumDecodedImage();
  JpxDecodeJob job;
  if (!OpenJpx(data, size, options.keep_palette_indices, &job)) return false;
  if (!HeaderAcceptable(job.image)) return false;
  auto* stream = static_cast<opj_stream_t*>(job.stream);
  if (!opj_decode(job.codec, stream, job.image)) return false;
  opj_end_decompress(job.codec, stream);

  opj_image_t* image = job.image;
  if (!HeaderAcceptable(image)) return false;  // a palette may have changed the components
  for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) {
    if (!image->comps[c].data) return false;
  }
  const int alpha = options.keep_palette_indices ? -1 : FindAlpha(image);
  const int colour = static_cast<int>(image->numcomps) - (alpha >= 0 ? 1 : 0);
  const int width = static_cast<int>(image->x1 - image->x0);
  const int height = static_cast<int>(image->y1 - image->y0);
  size_t stride = 0, total = 0;
  if (!PdfiumImageSizeFits(width, height, colour, 8, &stride, &total)) return false;
  if (alpha >= 0 && options.smask_in_data &&
      uint64_t(total) + uint64_t(width) * height > pdfium_limits::kMaxBitmapBytes) {
    return false;
  }

  out->pixels.assign(total, 0);
  int plane = 0;
  for (int c = 0; c < static_cast<int>(image->numcomps); ++c) {
    if (c == alpha) continue;
    ExtractPlane(image, image->comps[c], options.keep_palette_indices, out->pixels.data() + plane,
                 static_cast<size_t>(colour), stride);
    ++plane;
  }
  if (colour == 3 && !options.keep_palette_indices && LooksLikeSycc(image)) {
    SyccToRgb(out->pixels.data(), size_t(width) * height);
  }
  if (alpha >= 0 && options.smask_in_data) {
    out->alpha.assign(size_t(width) * height, 0);
    ExtractPlane(image, image->comps[alpha], false, out->alpha.data(), 1, size_t(width));
  }
  out->width = width;
  out->height = height;
  out->components = colour;
  out->bits_per_component = 8;
  out->stride = stride;
  out->color = options.keep_palette_indices ? PdfiumColorHint::kUnknown
                                            : HintFor(LooksLikeSycc(image) ? OPJ_CLRSPC_SYCC
                                                                           : image->color_space,
                                                      colour);
  return true;
}
