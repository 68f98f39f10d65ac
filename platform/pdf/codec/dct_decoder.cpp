#include "platform/pdf/codec/dct_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/pdf/base/limits.h"

namespace {

// Error manager whose fatal errors longjmp back into RunJpegDecoder.
struct TrappingErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int warnings;
};

void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<TrappingErrorManager*>(cinfo->err)->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ++reinterpret_cast<TrappingErrorManager*>(cinfo->err)->warnings;
}

void OutputMessage(j_common_ptr) {}

// Stops progressive data with an absurd number of scans, which would
// otherwise take unbounded time.
void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > pdfium_limits::kMaxJpegScans) {
    ERREXIT(cinfo, JERR_NOTIMPL);
  }
}

// Everything one run of the decoder reads and produces. Plain data only: it
// is filled while libjpeg may longjmp.
struct JpegJob {
  const uint8_t* data;
  size_t size;
  int color_transform;
  bool header_only;
  CPdfiumJpegInfo info;
  bool adobe_inverted;
  std::vector<uint8_t>* pixels;
  size_t stride;
  int rows_done;
  int warnings;
};

// Sizes the output; false when the image is over the cap or memory runs out.
bool AllocatePixels(JpegJob* job) {
  size_t total = 0;
  if (!PdfiumImageSizeFits(job->info.width, job->info.height, job->info.components, 8, &job->stride,
                           &total)) {
    return false;
  }
  try {
    job->pixels->assign(total, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The only function that calls libjpeg: its errors longjmp back here, and no
// object with a destructor lives in this frame. Returns false when the data
// gave nothing usable; rows_done tells how far decoding got.
bool RunJpegDecoder(JpegJob* job) {
  jpeg_decompress_struct cinfo;
  TrappingErrorManager err;
  jpeg_progress_mgr progress;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
  err.warnings = 0;
  if (setjmp(err.jump)) {
    job->warnings = err.warnings + 1;
    jpeg_destroy_decompress(&cinfo);
    return job->rows_done > 0;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = static_cast<long>(pdfium_limits::kMaxCodecMemory);
  progress.progress_monitor = LimitScans;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, job->data, static_cast<unsigned long>(job->size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const int comps = cinfo.num_components;
  if (comps != 1 && comps != 3 && comps != 4) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (!cinfo.saw_Adobe_marker && job->color_transform >= 0 && comps > 1) {
    if (comps == 3) cinfo.jpeg_color_space = job->color_transform ? JCS_YCbCr : JCS_RGB;
    if (comps == 4) cinfo.jpeg_color_space = job->color_transform ? JCS_YCCK : JCS_CMYK;
  }
  job->info.width = static_cast<int>(cinfo.image_width);
  job->info.height = static_cast<int>(cinfo.image_height);
  job->info.components = comps;
  job->info.bits_per_component = cinfo.data_precision;
  job->info.color_transform = cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_YCCK;
  job->info.adobe_marker = cinfo.saw_Adobe_marker;
  job->adobe_inverted = cinfo.saw_Adobe_marker && comps == 4;
  if (job->header_only) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  cinfo.out_color_space = comps == 1 ? JCS_GRAYSCALE : comps == 3 ? JCS_RGB : JCS_CMYK;
  if (!AllocatePixels(job)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = job->pixels->data() + job->stride * cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    job->rows_done = static_cast<int>(cinfo.output_scanline);
  }
  jpeg_finish_decompress(&cinfo);
  job->warnings = err.warnings;
  jpeg_destroy_decompress(&cinfo);
  return job->rows_done > 0;
}

// Some producers put bytes before the start-of-image marker; decoding starts
// at the first FF D8 FF when the data does not begin with it.
size_t JpegStart(const uint8_t* data, size_t size) {
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return 0;
  for (size_t i = 0; i + 2 < size; ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xD8 && data[i + 2] == 0xFF) return i;
  }
  return 0;
}

JpegJob MakeJob(const uint8_t* data, size_t size, int color_transform, bool header_only,
                std::vector<uint8_t>* pixels) {
  JpegJob job{};
  const size_t start = JpegStart(data, size);
  job.data = data + start;
  job.size = size - start;
  job.color_transform = color_transform;
  job.header_only = header_only;
  job.pixels = pixels;
  return job;
}

}  // namespace

bool PdfiumReadJpegHeader(const uint8_t* data, size_t size, CPdfiumJpegInfo* info) {
  if (!info) return false;
  *info = CPdfiumJpegInfo();
  if (!data || size < 4) return false;
  JpegJob job = MakeJob(data, size, -1, true, nullptr);
  if (!RunJpegDecoder(&job) || job.info.width <= 0 || job.info.height <= 0) return false;
  *info = job.info;
  return true;
}

bool PdfiumDecodeDct(const uint8_t* data, size_t size, const CPdfiumDctOptions& options,
                     CPdfiumDecodedImage* out) {
  if (!out) return false;
  *out = CPdfiumDecodedImage();
  if (!data || size < 4) return false;
  JpegJob job = MakeJob(data, size, options.color_transform, false, &out->pixels);
  if (!RunJpegDecoder(&job)) {
    *out = CPdfiumDecodedImage();
    return false;
  }
  out->width = job.info.width;
  out->height = job.info.height;
  out->components = job.info.components;
  out->bits_per_component = 8;
  out->stride = job.stride;
  out->color = job.info.components == 1   ? PdfiumColorHint::kGray
               : job.info.components == 3 ? PdfiumColorHint::kRgb
                                          : PdfiumColorHint::kCmyk;
  out->adobe_inverted_cmyk = job.adobe_inverted;
  out->damaged = job.warnings > 0 || job.rows_done < job.info.height;
  return true;
}
