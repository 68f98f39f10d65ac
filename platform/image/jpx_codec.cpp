#include "platform/image/jpx_codec.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/image/image_format.h"
#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"
#include "platform/pdf/codec/jpx_encoder.h"

namespace image {
namespace {

struct MemoryStream {
  const uint8_t* data;
  size_t size;
  size_t position;
};

OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T length, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  if (s->position >= s->size) return static_cast<OPJ_SIZE_T>(-1);
  size_t n = std::min(static_cast<size_t>(length), s->size - s->position);
  std::memcpy(buffer, s->data + s->position, n);
  s->position += n;
  return n;
}

OPJ_OFF_T SkipStream(OPJ_OFF_T count, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  if (count < 0) {
    if (static_cast<uint64_t>(-count) > s->position) return -1;
    s->position -= static_cast<size_t>(-count);
    return count;
  }
  size_t n = std::min(static_cast<size_t>(count), s->size - s->position);
  s->position += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekStream(OPJ_OFF_T target, void* user) {
  auto* s = static_cast<MemoryStream*>(user);
  if (target < 0 || static_cast<uint64_t>(target) > s->size) return OPJ_FALSE;
  s->position = static_cast<size_t>(target);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

struct CodecCloser {
  void operator()(opj_codec_t* c) const { opj_destroy_codec(c); }
};
struct StreamCloser {
  void operator()(opj_stream_t* s) const { opj_stream_destroy(s); }
};
struct ImageCloser {
  void operator()(opj_image_t* i) const { opj_image_destroy(i); }
};

// Reads one component sample at output pixel (x, y), scaled to 8 bits.
class ComponentReader {
 public:
  explicit ComponentReader(const opj_image_comp_t& c) : c_(c) {
    offset_ = c.sgnd ? (1 << (c.prec - 1)) : 0;
    max_ = c.prec >= 31 ? 0x7FFFFFFF : (1 << c.prec) - 1;
  }

  uint8_t At(uint32_t x, uint32_t y) const {
    uint32_t cx = std::min(x / c_.dx, c_.w - 1);
    uint32_t cy = std::min(y / c_.dy, c_.h - 1);
    int64_t v = static_cast<int64_t>(c_.data[static_cast<size_t>(cy) * c_.w + cx]) + offset_;
    v = std::clamp<int64_t>(v, 0, max_);
    if (c_.prec > 8) return static_cast<uint8_t>(v >> (c_.prec - 8));
    if (c_.prec == 8) return static_cast<uint8_t>(v);
    return static_cast<uint8_t>(v * 255 / max_);
  }

 private:
  const opj_image_comp_t& c_;
  int64_t offset_;
  int64_t max_;
};

uint8_t ClampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Status ConvertImage(const opj_image_t& img, PixelImage* out) {
  uint32_t width = img.x1 - img.x0;
  uint32_t height = img.y1 - img.y0;
  uint32_t n = img.numcomps;
  bool gray = n <= 2;
  bool alpha = n == 2 || n == 4 ? (img.color_space != OPJ_CLRSPC_CMYK) : false;
  Status status = out->Create(static_cast<int>(width), static_cast<int>(height), gray ? 8 : (alpha ? 32 : 24));
  if (status == Status::kOk && gray && alpha) status = out->AlphaCreate();
  if (status != Status::kOk) return status;
  std::vector<ComponentReader> comps;
  for (uint32_t i = 0; i < n; ++i) comps.emplace_back(img.comps[i]);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      int px = static_cast<int>(x), py = static_cast<int>(y);
      if (gray) {
        out->SetPixelIndex(px, py, comps[0].At(x, y));
        if (alpha) out->AlphaSet(px, py, comps[1].At(x, y));
        continue;
      }
      uint8_t c0 = comps[0].At(x, y), c1 = comps[1].At(x, y), c2 = comps[2].At(x, y);
      Color c{c0, c1, c2, 255};
      if (img.color_space == OPJ_CLRSPC_SYCC) {
        double yy = c0, cb = c1 - 128.0, cr = c2 - 128.0;
        c = Color{ClampByte(yy + 1.402 * cr), ClampByte(yy - 0.344136 * cb - 0.714136 * cr),
                  ClampByte(yy + 1.772 * cb), 255};
      } else if (img.color_space == OPJ_CLRSPC_CMYK && n == 4) {
        int k = 255 - comps[3].At(x, y);
        c = Color{static_cast<uint8_t>((255 - c0) * k / 255), static_cast<uint8_t>((255 - c1) * k / 255),
                  static_cast<uint8_t>((255 - c2) * k / 255), 255};
      }
      if (alpha) c.a = comps[3].At(x, y);
      out->SetPixelColor(px, py, c, alpha);
    }
  }
  return Status::kOk;
}

// Header checks made before any sample is decoded.
Status CheckHeader(const opj_image_t& img) {
  if (img.x1 <= img.x0 || img.y1 <= img.y0 || img.numcomps < 1) return Status::kCorrupt;
  if (img.numcomps > 4) return Status::kUnsupported;
  uint64_t width = img.x1 - img.x0, height = img.y1 - img.y0;
  if (width > static_cast<uint64_t>(kMaxImageSide) || height > static_cast<uint64_t>(kMaxImageSide))
    return Status::kTooLarge;
  // OpenJPEG keeps every sample as a 32-bit integer.
  if (width * height * img.numcomps * 4 > kMaxImageBytes) return Status::kTooLarge;
  for (uint32_t i = 0; i < img.numcomps; ++i) {
    const opj_image_comp_t& c = img.comps[i];
    if (c.dx < 1 || c.dy < 1 || c.prec < 1 || c.prec > 31) return Status::kCorrupt;
  }
  return Status::kOk;
}

}  // namespace

Status DecodeJpx(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  std::optional<ImageFormat> format = DetectImageFormat(data, size);
  if (format != ImageFormat::kJpeg2000) return Status::kCorrupt;
  bool jp2 = data[0] == 0;
  MemoryStream memory{data, size, 0};
  std::unique_ptr<opj_stream_t, StreamCloser> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
  std::unique_ptr<opj_codec_t, CodecCloser> codec(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  if (!stream || !codec) return Status::kOutOfMemory;
  opj_stream_set_user_data(stream.get(), &memory, nullptr);
  opj_stream_set_user_data_length(stream.get(), size);
  opj_stream_set_read_function(stream.get(), ReadStream);
  opj_stream_set_skip_function(stream.get(), SkipStream);
  opj_stream_set_seek_function(stream.get(), SeekStream);
  opj_set_error_handler(codec.get(), Quiet, nullptr);
  opj_set_warning_handler(codec.get(), Quiet, nullptr);
  opj_set_info_handler(codec.get(), Quiet, nullptr);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters)) return Status::kCorrupt;
  opj_image_t* raw = nullptr;
  if (!opj_read_header(stream.get(), codec.get(), &raw)) {
    opj_image_destroy(raw);
    return Status::kCorrupt;
  }
  std::unique_ptr<opj_image_t, ImageCloser> img(raw);
  if (Status status = CheckHeader(*img); status != Status::kOk) return status;
  if (!opj_decode(codec.get(), stream.get(), img.get()) || !opj_end_decompress(codec.get(), stream.get()))
    return Status::kCorrupt;
  for (uint32_t i = 0; i < img->numcomps; ++i) {
    const opj_image_comp_t& c = img->comps[i];
    if (!c.data || c.w < 1 || c.h < 1) return Status::kCorrupt;
  }
  Status status = ConvertImage(*img, out);
  if (status != Status::kOk) out->Destroy();
  return status;
}

Status EncodeJpx(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  // Palettes are expanded; grey ones need only one component.
  int components = HasOnlyGrays(image) ? 1 : 3;
  size_t stride = static_cast<size_t>(image.Width()) * static_cast<size_t>(components);
  std::vector<uint8_t> pixels(stride * static_cast<size_t>(image.Height()));
  for (int r = 0; r < image.Height(); ++r) {
    uint8_t* row = pixels.data() + static_cast<size_t>(r) * stride;
    if (components == 1) PictureRowGray(image, r, row);
    else PictureRowRgb(image, r, row);
  }
  if (!PdfiumEncodeJpx(pixels.data(), image.Width(), image.Height(), components, static_cast<int>(stride),
                       /*lossless=*/true, /*quality=*/100, out))
    return Status::kCodecError;
  return Status::kOk;
}

}  // namespace image
