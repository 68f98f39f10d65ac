#include "platform/image/tiff_codec.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

// A TIFF file in memory: read from a caller's bytes or written into a
// growing vector.
struct MemoryFile {
  const uint8_t* data = nullptr;
  std::vector<uint8_t>* out = nullptr;
  uint64_t size = 0;
  uint64_t position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t length) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (length < 0 || file->position >= file->size) return 0;
  uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(length), file->size - file->position);
  const uint8_t* base = file->out ? file->out->data() : file->data;
  std::memcpy(buffer, base + file->position, static_cast<size_t>(n));
  file->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t length) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (!file->out || length < 0) return -1;
  uint64_t end = file->position + static_cast<uint64_t>(length);
  if (end > kMaxImageBytes * 2) return -1;
  try {
    if (end > file->out->size()) file->out->resize(static_cast<size_t>(end));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::memcpy(file->out->data() + file->position, buffer, static_cast<size_t>(length));
  file->position = end;
  file->size = std::max(file->size, end);
  return length;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  uint64_t base = whence == SEEK_CUR ? file->position : (whence == SEEK_END ? file->size : 0);
  uint64_t target = base + offset;
  if (target < base && whence != SEEK_SET) return static_cast<toff_t>(-1);
  if (!file->out && target > file->size) return static_cast<toff_t>(-1);
  file->position = target;
  return target;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }

int MapProc(thandle_t handle, void** base, toff_t* size) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (file->out) return 0;
  *base = const_cast<uint8_t*>(file->data);
  *size = file->size;
  return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// libtiff's messages go nowhere; failures show in the return values.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr Open(MemoryFile* file, const char* mode) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options, QuietHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, QuietHandler, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxImageBytes));
  TIFF* tif = TIFFClientOpenExt("memory", mode, file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                UnmapProc, options);
  TIFFOpenOptionsFree(options);
  return TiffPtr(tif);
}

enum class Layout { kMinIsBlack, kMinIsWhite, kPalette, kRgb, kRgba };

Layout ChooseLayout(const PixelImage& image) {
  if (image.AlphaIsValid()) return Layout::kRgba;
  if (image.Bpp() == 24) return Layout::kRgb;
  if (image.HasGrayRampPalette()) return Layout::kMinIsBlack;
  if (image.Bpp() == 1 && image.GetPaletteColor(0) == Color{255, 255, 255, 255} &&
      image.GetPaletteColor(1) == Color{0, 0, 0, 255})
    return Layout::kMinIsWhite;
  return Layout::kPalette;
}

bool WriteFields(TIFF* tif, const PixelImage& image, Layout layout, uint16_t compression) {
  bool color = layout == Layout::kRgb || layout == Layout::kRgba;
  uint16_t samples = layout == Layout::kRgba ? 4 : (layout == Layout::kRgb ? 3 : 1);
  uint16_t photometric = layout == Layout::kMinIsBlack   ? PHOTOMETRIC_MINISBLACK
                         : layout == Layout::kMinIsWhite ? PHOTOMETRIC_MINISWHITE
                         : layout == Layout::kPalette    ? PHOTOMETRIC_PALETTE
                                                         : PHOTOMETRIC_RGB;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.Width())) &&
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.Height())) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(color ? 8 : image.Bpp())) &&
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(tif, TIFFTAG_COMPRESSION, compression) &&
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(image.XDpi())) &&
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(image.YDpi())) &&
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  if (ok && layout == Layout::kRgba) {
    uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    ok = TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  if (ok && layout == Layout::kPalette) {
    std::vector<uint16_t> map(static_cast<size_t>(image.PaletteSize()) * 3);
    size_t n = static_cast<size_t>(image.PaletteSize());
    for (size_t i = 0; i < n; ++i) {
      Color c = image.GetPaletteColor(static_cast<int>(i));
      map[i] = static_cast<uint16_t>(c.r * 257);
      map[n + i] = static_cast<uint16_t>(c.g * 257);
      map[2 * n + i] = static_cast<uint16_t>(c.b * 257);
    }
    ok = TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
  }
  return ok && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
}

Status WritePage(TIFF* tif, const PixelImage& image, uint16_t compression) {
  Layout layout = ChooseLayout(image);
  if (!WriteFields(tif, image, layout, compression)) return Status::kCodecError;
  size_t row_bytes = layout == Layout::kRgba  ? static_cast<size_t>(image.Width()) * 4
                     : layout == Layout::kRgb ? static_cast<size_t>(image.Width()) * 3
                                              : static_cast<size_t>(image.Stride());
  std::vector<uint8_t> row(row_bytes);
  for (int r = 0; r < image.Height(); ++r) {
    if (layout == Layout::kRgba) PictureRowRgba(image, r, row.data());
    else if (layout == Layout::kRgb) PictureRowRgb(image, r, row.data());
    else std::memcpy(row.data(), image.Row(StoredRow(image, r)), row_bytes);
    if (TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(r), 0) < 0) return Status::kCodecError;
  }
  return TIFFWriteDirectory(tif) ? Status::kOk : Status::kCodecError;
}

int ResolutionDpi(TIFF* tif, ttag_t tag, uint16_t unit) {
  float value = 0;
  if (!TIFFGetField(tif, tag, &value) || !(value > 0) || value > 1e6f) return 0;
  return static_cast<int>(unit == RESUNIT_CENTIMETER ? value * 2.54f + 0.5f : value + 0.5f);
}

void ReadResolution(TIFF* tif, PixelImage* out) {
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit != RESUNIT_INCH && unit != RESUNIT_CENTIMETER) return;
  if (int dpi = ResolutionDpi(tif, TIFFTAG_XRESOLUTION, unit); dpi > 0) out->SetXDpi(dpi);
  if (int dpi = ResolutionDpi(tif, TIFFTAG_YRESOLUTION, unit); dpi > 0) out->SetYDpi(dpi);
}

// Reads 8-bit contiguous RGB + unassociated alpha strips row by row, the
// layout the kit writes. libtiff's RGBA conversion would premultiply the
// colour and lose it where alpha is low. False when the page has another
// layout or a row fails, leaving the general path to try.
bool ReadStraightRgba(TIFF* tif, uint16_t samples, PixelImage* out) {
  uint16_t bits = 0, planar = PLANARCONFIG_CONTIG, photometric = 0, extra_count = 0;
  uint16_t* extra_types = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra_types);
  if (TIFFIsTiled(tif) || bits != 8 || planar != PLANARCONFIG_CONTIG || photometric != PHOTOMETRIC_RGB ||
      samples != 4 || extra_count != 1 || extra_types[0] != EXTRASAMPLE_UNASSALPHA ||
      TIFFScanlineSize64(tif) != static_cast<uint64_t>(out->Width()) * 4)
    return false;
  std::vector<uint8_t> row(static_cast<size_t>(out->Width()) * 4);
  for (int y = 0; y < out->Height(); ++y) {
    if (TIFFReadScanline(tif, row.data(), static_cast<uint32_t>(y), 0) < 0) return false;
    for (int x = 0; x < out->Width(); ++x)
      out->SetPixelColor(x, y, Color{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]}, true);
  }
  return true;
}

Status ReadPage(TIFF* tif, PixelImage* out) {
  uint32_t width = 0, height = 0;
  uint16_t samples = 1, photometric = PHOTOMETRIC_MINISBLACK, extra_count = 0;
  uint16_t* extra_types = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
    return Status::kCorrupt;
  if (width < 1 || height < 1) return Status::kCorrupt;
  if (width > static_cast<uint32_t>(kMaxImageSide) || height > static_cast<uint32_t>(kMaxImageSide))
    return Status::kTooLarge;
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra_types);
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tif, message)) return Status::kUnsupported;

  uint64_t raster_bytes = static_cast<uint64_t>(width) * height * 4;
  if (raster_bytes > kMaxImageBytes) return Status::kTooLarge;
  bool gray = samples == 1 && (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);
  bool alpha = extra_count > 0 && extra_types &&
               (extra_types[0] == EXTRASAMPLE_ASSOCALPHA || extra_types[0] == EXTRASAMPLE_UNASSALPHA);
  Status status = out->Create(static_cast<int>(width), static_cast<int>(height), gray ? 8 : (alpha ? 32 : 24));
  if (status != Status::kOk) return status;

  if (alpha && ReadStraightRgba(tif, samples, out)) {
    ReadResolution(tif, out);
    return Status::kOk;
  }

  std::unique_ptr<uint32_t, decltype(&std::free)> raster(
      static_cast<uint32_t*>(std::malloc(static_cast<size_t>(raster_bytes))), &std::free);
  if (!raster) return Status::kOutOfMemory;
  if (!TIFFReadRGBAImageOriented(tif, width, height, raster.get(), ORIENTATION_TOPLEFT, 0)) return Status::kCorrupt;
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* src = raster.get() + static_cast<size_t>(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t p = src[x];
      uint8_t a = static_cast<uint8_t>(TIFFGetA(p));
      Color c{static_cast<uint8_t>(TIFFGetR(p)), static_cast<uint8_t>(TIFFGetG(p)), static_cast<uint8_t>(TIFFGetB(p)),
              a};
      // libtiff hands back premultiplied colour; the kit keeps straight alpha.
      if (alpha && a > 0 && a < 255) {
        c.r = static_cast<uint8_t>(std::min(255, c.r * 255 / a));
        c.g = static_cast<uint8_t>(std::min(255, c.g * 255 / a));
        c.b = static_cast<uint8_t>(std::min(255, c.b * 255 / a));
      }
      if (gray) out->SetPixelIndex(static_cast<int>(x), static_cast<int>(y), c.r);
      else out->SetPixelColor(static_cast<int>(x), static_cast<int>(y), c, alpha);
    }
  }
  ReadResolution(tif, out);
  return Status::kOk;
}

}  // namespace

Status EncodeTiff(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  uint16_t compression = image.TiffCompression() == 0 ? COMPRESSION_NONE : image.TiffCompression();
  if (!TIFFIsCODECConfigured(compression)) return Status::kUnsupported;
  bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
             compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLEW;
  if (fax && (image.Bpp() != 1 || image.AlphaIsValid())) return Status::kUnsupported;
  out->clear();
  MemoryFile file;
  file.out = out;
  Status status;
  {
    TiffPtr tif = Open(&file, "w");
    if (!tif) return Status::kCodecError;
    status = WritePage(tif.get(), image, compression);
  }
  if (status != Status::kOk) out->clear();
  return status;
}

Status DecodeTiff(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  MemoryFile file;
  file.data = data;
  file.size = size;
  TiffPtr tif = Open(&file, "rm");
  if (!tif) return Status::kCorrupt;
  Status status = ReadPage(tif.get(), out);
  if (status != Status::kOk) out->Destroy();
  return status;
}

}  // namespace image
