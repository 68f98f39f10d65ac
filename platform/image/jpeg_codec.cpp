#include "platform/image/jpeg_codec.h"

#include <algorithm>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

// libjpeg reports errors through error_exit, which must not return: it
// jumps back to the function that started the work. The functions that
// call setjmp keep no objects with destructors alive, so the jump skips
// nothing that needs cleaning up.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  bool ended_early;
};

void OnError(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Warnings are not printed; the one that matters is a file cut short.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
    reinterpret_cast<ErrorManager*>(cinfo->err)->ended_early = true;
}

void OnOutput(j_common_ptr) {}

void InstallErrorManager(ErrorManager* errors) {
  jpeg_std_error(&errors->base);
  errors->base.error_exit = OnError;
  errors->base.emit_message = OnMessage;
  errors->base.output_message = OnOutput;
  errors->ended_early = false;
}

// Stops progressive files that pile up scans long before they pile up bytes.
void OnProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (cinfo->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    cinfo->err->msg_code = JERR_NOT_COMPILED;
    cinfo->err->error_exit(cinfo);
  }
}

struct EncodeJob {
  const PixelImage* image;
  bool gray;
  uint8_t* row;  // one picture row in the input colour space
  unsigned char* output;
  unsigned long output_size;
  // The part written and its settings: `width` x `height` picture pixels
  // from column `left` and picture row `top` (all of it but for a region of
  // a 24-bit image).
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  JpegSettings settings = {};
};

bool RunCompress(EncodeJob* job) {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  cinfo.err = &errors.base;
  InstallErrorManager(&errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &job->output, &job->output_size);
  const PixelImage& image = *job->image;
  cinfo.image_width = static_cast<JDIMENSION>(job->width);
  cinfo.image_height = static_cast<JDIMENSION>(job->height);
  cinfo.input_components = job->gray ? 1 : 3;
  // 24-bit rows are handed over as they are stored, blue first: the
  // library converts them to YCbCr as it converts red-first rows.
  const bool bgr = !job->gray && image.Bpp() == 24;
  cinfo.in_color_space = job->gray ? JCS_GRAYSCALE : bgr ? JCS_EXT_BGR : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, job->settings.quality, TRUE);
  cinfo.write_JFIF_header = TRUE;
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = static_cast<UINT16>(job->settings.x_dpi > 65535 ? 65535 : job->settings.x_dpi);
  cinfo.Y_density = static_cast<UINT16>(job->settings.y_dpi > 65535 ? 65535 : job->settings.y_dpi);
  jpeg_start_compress(&cinfo, TRUE);
  for (int r = 0; r < job->height; ++r) {
    JSAMPROW rows[1] = {job->row};
    if (bgr) {
      // The library only reads the rows it is given.
      rows[0] = const_cast<JSAMPLE*>(image.Row(StoredRow(image, job->top + r))) + size_t{3} * job->left;
    } else if (job->gray) {
      PictureRowGray(image, r, job->row);
    } else {
      PictureRowRgb(image, r, job->row);
    }
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

struct DecodeJob {
  const uint8_t* data;
  size_t size;
  PixelImage* out;
  Status status;
  uint8_t* cmyk_row;  // malloc'd; freed by the caller
};

// Inverts Adobe's CMYK and multiplies out the black: each channel of the
// result is (255 - C) * (255 - K) / 255.
void CmykRowToBgr(const uint8_t* cmyk, int width, bool inverted, uint8_t* bgr) {
  for (int x = 0; x < width; ++x) {
    int c = cmyk[4 * x], m = cmyk[4 * x + 1], y = cmyk[4 * x + 2], k = cmyk[4 * x + 3];
    if (!inverted) {
      c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    }
    bgr[3 * x] = static_cast<uint8_t>(y * k / 255);
    bgr[3 * x + 1] = static_cast<uint8_t>(m * k / 255);
    bgr[3 * x + 2] = static_cast<uint8_t>(c * k / 255);
  }
}

void RunDecompress(DecodeJob* job) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  jpeg_progress_mgr progress;
  cinfo.err = &errors.base;
  InstallErrorManager(&errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    job->out->Destroy();
    if (job->status == Status::kOk) job->status = Status::kCorrupt;
    return;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = static_cast<long>(kMaxImageBytes);
  progress.progress_monitor = OnProgress;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, job->data, static_cast<unsigned long>(job->size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    job->status = Status::kCorrupt;
    return;
  }
  bool gray = cinfo.num_components == 1;
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = gray ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGR);
  if (cinfo.image_width > static_cast<unsigned>(kMaxImageSide) ||
      cinfo.image_height > static_cast<unsigned>(kMaxImageSide)) {
    jpeg_destroy_decompress(&cinfo);
    job->status = Status::kTooLarge;
    return;
  }
  job->status = job->out->Create(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height),
                                 gray ? 8 : 24);
  if (job->status != Status::kOk) {
    jpeg_destroy_decompress(&cinfo);
    return;
  }
  if (cmyk) {
    job->cmyk_row = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(cinfo.image_width) * 4));
    if (!job->cmyk_row) {
      jpeg_destroy_decompress(&cinfo);
      job->out->Destroy();
      job->status = Status::kOutOfMemory;
      return;
    }
  }
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW rows[1] = {cmyk ? job->cmyk_row : job->out->Row(y)};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
    if (cmyk) CmykRowToBgr(job->cmyk_row, job->out->Width(), cinfo.saw_Adobe_marker, job->out->Row(y));
  }
  jpeg_finish_decompress(&cinfo);
  if (cinfo.density_unit == 1 || cinfo.density_unit == 2) {
    double scale = cinfo.density_unit == 2 ? 2.54 : 1.0;
    if (cinfo.X_density) job->out->SetXDpi(static_cast<int>(cinfo.X_density * scale + 0.5));
    if (cinfo.Y_density) job->out->SetYDpi(static_cast<int>(cinfo.Y_density * scale + 0.5));
  }
  jpeg_destroy_decompress(&cinfo);
  if (errors.ended_early) {
    job->out->Destroy();
    job->status = Status::kCorrupt;
  }
}

// Runs the job and hands its output over to `out`.
Status Compress(EncodeJob* job, std::vector<uint8_t>* out) {
  const bool ok = RunCompress(job);
  if (ok) out->assign(job->output, job->output + job->output_size);
  std::free(job->output);
  return ok ? Status::kOk : Status::kCodecError;
}

}  // namespace

Status EncodeJpeg(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  std::vector<uint8_t> row(static_cast<size_t>(image.Width()) * 3);
  EncodeJob job{&image, HasOnlyGrays(image), row.data(), nullptr, 0};
  job.width = image.Width();
  job.height = image.Height();
  job.settings = {image.JpegQuality(), image.XDpi(), image.YDpi()};
  return Compress(&job, out);
}

Status EncodeJpegRegion(const PixelImage& image, int left, int top, int right, int bottom,
                        const JpegSettings& settings, std::vector<uint8_t>* out) {
  if (!image.IsValid() || image.Bpp() != 24 || !out) return Status::kInvalidArgument;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.Width());
  bottom = std::min(bottom, image.Height());
  if (right <= left || bottom <= top) return Status::kInvalidArgument;
  EncodeJob job{&image, false, nullptr, nullptr, 0};
  job.left = left;
  job.top = top;
  job.width = right - left;
  job.height = bottom - top;
  job.settings = settings;
  return Compress(&job, out);
}

Status DecodeJpeg(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  if (size == 0) return Status::kCorrupt;
  DecodeJob job{data, size, out, Status::kOk, nullptr};
  RunDecompress(&job);
  std::free(job.cmyk_row);
  return job.status;
}

}  // namespace image
