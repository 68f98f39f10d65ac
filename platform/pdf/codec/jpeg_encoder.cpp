#include "platform/pdf/codec/jpeg_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/pdf/codec/pdfium_decoded_image.h"

namespace {

constexpr size_t kOutputChunk = 64 * 1024;

struct TrappingErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<TrappingErrorManager*>(cinfo->err)->jump, 1);
}

void OutputMessage(j_common_ptr) {}

// Everything one run of the encoder reads and produces.
struct JpegEncodeJob {
  const uint8_t* pixels;
  int width;
  int height;
  size_t stride;
  PdfiumJpegInput format;
  int quality;
  std::vector<uint8_t>* out;
  std::vector<uint8_t> inverted_row;  // one CMYK row, inverted for the Adobe convention
};

// Destination manager appending to job->out in chunks.
struct VectorDestination {
  jpeg_destination_mgr pub;
  JpegEncodeJob* job;
};

// Grows the output by one chunk; false when memory runs out.
bool GrowOutput(std::vector<uint8_t>* out, size_t used) {
  try {
    out->resize(used + kOutputChunk);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  if (!GrowOutput(dest->job->out, 0)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  dest->pub.next_output_byte = dest->job->out->data();
  dest->pub.free_in_buffer = dest->job->out->size();
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  const size_t used = dest->job->out->size();  // a full buffer: everything is used
  if (!GrowOutput(dest->job->out, used)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
  dest->pub.next_output_byte = dest->job->out->data() + used;
  dest->pub.free_in_buffer = kOutputChunk;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  dest->job->out->resize(dest->job->out->size() - dest->pub.free_in_buffer);
}

// The only function that calls libjpeg's compressor; its errors longjmp
// back here and no object with a destructor lives in this frame.
bool RunJpegEncoder(JpegEncodeJob* job) {
  jpeg_compress_struct cinfo;
  TrappingErrorManager err;
  VectorDestination dest;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.output_message = OutputMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  dest.pub.init_destination = InitDestination;
  dest.pub.empty_output_buffer = EmptyOutputBuffer;
  dest.pub.term_destination = TermDestination;
  dest.job = job;
  cinfo.dest = &dest.pub;
  cinfo.image_width = static_cast<JDIMENSION>(job->width);
  cinfo.image_height = static_cast<JDIMENSION>(job->height);
  switch (job->format) {
    case PdfiumJpegInput::kGray:
      cinfo.input_components = 1;
      cinfo.in_color_space = JCS_GRAYSCALE;
      break;
    case PdfiumJpegInput::kBgr:
      cinfo.input_components = 3;
      cinfo.in_color_space = JCS_EXT_BGR;
      break;
    case PdfiumJpegInput::kCmyk:
      cinfo.input_components = 4;
      cinfo.in_color_space = JCS_CMYK;
      break;
  }
  jpeg_set_defaults(&cinfo);
  if (job->format == PdfiumJpegInput::kCmyk) jpeg_set_colorspace(&cinfo, JCS_CMYK);
  jpeg_set_quality(&cinfo, job->quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = job->pixels + job->stride * cinfo.next_scanline;
    if (job->format == PdfiumJpegInput::kCmyk) {
      uint8_t* inv = job->inverted_row.data();
      for (size_t i = 0; i < job->inverted_row.size(); ++i) inv[i] = static_cast<uint8_t>(255 - src[i]);
      src = inv;
    }
    JSAMPROW row = const_cast<JSAMPROW>(src);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

int ComponentsOf(PdfiumJpegInput format) {
  switch (format) {
    case PdfiumJpegInput::kGray: return 1;
    case PdfiumJpegInput::kBgr: return 3;
    case PdfiumJpegInput::kCmyk: return 4;
  }
  return 0;
}

}  // namespace

bool PdfiumEncodeJpeg(const uint8_t* pixels, int width, int height, int stride,
                      PdfiumJpegInput format, int quality, std::vector<uint8_t>* out) {
  if (!out) return false;
  out->clear();
  const int comps = ComponentsOf(format);
  size_t row_bytes = 0;
  if (!pixels || comps == 0 || !PdfiumImageSizeFits(width, height, comps, 8, &row_bytes, nullptr)) {
    return false;
  }
  // JPEG frame headers hold 16-bit dimensions; libjpeg refuses above 65500.
  if (width > 65500 || height > 65500 || stride < 0 || static_cast<size_t>(stride) < row_bytes) {
    return false;
  }
  JpegEncodeJob job{pixels, width, height, static_cast<size_t>(stride), format,
                    std::clamp(quality, 1, 100), out, {}};
  if (format == PdfiumJpegInput::kCmyk) job.inverted_row.resize(row_bytes);
  if (!RunJpegEncoder(&job)) {
    out->clear();
    return false;
  }
  return !out->empty();
}
