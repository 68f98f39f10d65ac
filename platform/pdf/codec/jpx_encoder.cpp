#include "platform/pdf/codec/jpx_encoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

#include "platform/pdf/codec/jpx_stream.h"
#include "platform/pdf/codec/pdfium_decoded_image.h"

namespace {

// Owns the OpenJPEG objects of one encoding.
struct JpxEncodeJob {
  opj_image_t* image = nullptr;
  opj_codec_t* codec = nullptr;
  void* stream = nullptr;
  ~JpxEncodeJob() {
    PdfiumDestroyJpxStream(stream);
    if (codec) opj_destroy_codec(codec);
    if (image) opj_image_destroy(image);
  }
};

OPJ_COLOR_SPACE ColorSpaceFor(int components) {
  switch (components) {
    case 1: return OPJ_CLRSPC_GRAY;
    case 3: return OPJ_CLRSPC_SRGB;
    default: return OPJ_CLRSPC_CMYK;
  }
}

// Resolution levels: OpenJPEG's default of 6, fewer for images too small to halve that often.
int ResolutionsFor(int width, int height) {
  int levels = 6;
  const int smallest = std::min(width, height);
  while (levels > 1 && (1 << (levels - 1)) > smallest) --levels;
  return levels;
}

// Big-endian box length at `at`, 0 when it runs past the end.
size_t BoxLength(const std::vector<uint8_t>& file, size_t at) {
  if (at + 8 > file.size()) return 0;
  const size_t len = size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 |
                     file[at + 3];
  return len >= 8 && at + len <= file.size() ? len : 0;
}

// OpenJPEG leaves the enumerated colour space of CMYK images at 0; this sets
// the JPX code for CMYK (12) in the jp2h/colr box so that readers know the
// four components without a PDF ColorSpace.
void MarkColourBoxCmyk(std::vector<uint8_t>* file) {
  for (size_t at = 0, len; (len = BoxLength(*file, at)) != 0; at += len) {
    if (std::memcmp(file->data() + at + 4, "jp2h", 4) != 0) continue;
    for (size_t in = at + 8, sub; in < at + len && (sub = BoxLength(*file, in)) != 0; in += sub) {
      // colr payload: method, precedence, approximation, then the colour space number.
      if (std::memcmp(file->data() + in + 4, "colr", 4) == 0 && sub >= 15 && (*file)[in + 8] == 1) {
        uint8_t* cs = file->data() + in + 11;
        cs[0] = cs[1] = cs[2] = 0;
        cs[3] = 12;
      }
    }
  }
}

}  // namespace

bool PdfiumEncodeJpx(const uint8_t* pixels, int width, int height, int components, int stride,
                     bool lossless, int quality, std::vector<uint8_t>* out, size_t targetBytes) {
  if (!out) return false;
  out->clear();
  if (!pixels || (components != 1 && components != 3 && components != 4)) return false;
  size_t row_bytes = 0;
  if (!PdfiumImageSizeFits(width, height, components, 8, &row_bytes, nullptr)) return false;
  if (stride < 0 || static_cast<size_t>(stride) < row_bytes) return false;

  JpxEncodeJob job;
  opj_image_cmptparm_t params[4] = {};
  for (int c = 0; c < components; ++c) {
    params[c].dx = 1;
    params[c].dy = 1;
    params[c].w = static_cast<OPJ_UINT32>(width);
    params[c].h = static_cast<OPJ_UINT32>(height);
    params[c].prec = 8;
    params[c].sgnd = 0;
  }
  job.image = opj_image_create(static_cast<OPJ_UINT32>(components), params, ColorSpaceFor(components));
  if (!job.image) return false;
  job.image->x0 = 0;
  job.image->y0 = 0;
  job.image->x1 = static_cast<OPJ_UINT32>(width);
  job.image->y1 = static_cast<OPJ_UINT32>(height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int c = 0; c < components; ++c) {
      OPJ_INT32* plane = job.image->comps[c].data + base;
      for (int x = 0; x < width; ++x) plane[x] = row[static_cast<size_t>(x) * components + c];
    }
  }

  opj_cparameters_t cp;
  opj_set_default_encoder_parameters(&cp);
  cp.tcp_numlayers = 1;
  cp.numresolution = ResolutionsFor(width, height);
  cp.tcp_mct = components == 3 ? 1 : 0;
  if (lossless) {
    cp.irreversible = 0;
    cp.cp_disto_alloc = 1;
    cp.tcp_rates[0] = 0;  // 0 keeps every coding pass: lossless
  } else if (targetBytes > 0) {
    // The rate is the ratio of the samples' size to the target's.
    cp.irreversible = 1;
    cp.cp_disto_alloc = 1;
    const double samples = static_cast<double>(row_bytes) * static_cast<double>(height);
    cp.tcp_rates[0] = static_cast<float>(std::max(1.0, samples / static_cast<double>(targetBytes)));
  } else {
    // Quality maps linearly onto a target PSNR of 25 dB (1) to 50 dB (100).
    cp.irreversible = 1;
    cp.cp_fixed_quality = 1;
    cp.tcp_distoratio[0] = 25.0f + 0.25f * static_cast<float>(std::clamp(quality, 1, 100));
  }

  job.codec = opj_create_compress(OPJ_CODEC_JP2);
  if (!job.codec) return false;
  PdfiumSilenceJpxCodec(job.codec);
  if (!opj_setup_encoder(job.codec, &cp, job.image)) return false;

  CPdfiumJpxSink sink;
  sink.out = out;
  job.stream = PdfiumCreateJpxWriteStream(&sink);
  if (!job.stream) return false;
  auto* stream = static_cast<opj_stream_t*>(job.stream);
  const bool ok = opj_start_compress(job.codec, job.image, stream) &&
                  opj_encode(job.codec, stream) && opj_end_compress(job.codec, stream);
  if (!ok) {
    out->clear();
    return false;
  }
  if (components == 4) MarkColourBoxCmyk(out);
  return !out->empty();
}
