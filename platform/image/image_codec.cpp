#include "platform/image/image_codec.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>

#include "platform/image/bmp_codec.h"
#include "platform/image/gif_codec.h"
#include "platform/image/jpeg_codec.h"
#include "platform/image/jpx_codec.h"
#include "platform/image/limits.h"
#include "platform/image/png_codec.h"
#include "platform/image/tiff_codec.h"

namespace image {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

Status EncodeAs(const PixelImage& image, ImageFormat format, std::vector<uint8_t>* out) {
  switch (format) {
    case ImageFormat::kBmp: return EncodeBmp(image, out);
    case ImageFormat::kJpeg: return EncodeJpeg(image, out);
    case ImageFormat::kPng: return EncodePng(image, out);
    case ImageFormat::kGif: return EncodeGif(image, out);
    case ImageFormat::kTiff: return EncodeTiff(image, out);
    case ImageFormat::kJpeg2000: return EncodeJpx(image, out);
  }
  return Status::kInvalidArgument;
}

Status DecodeAs(const uint8_t* data, size_t size, ImageFormat format, PixelImage* out) {
  switch (format) {
    case ImageFormat::kBmp: return DecodeBmp(data, size, out);
    case ImageFormat::kJpeg: return DecodeJpeg(data, size, out);
    case ImageFormat::kPng: return DecodePng(data, size, out);
    case ImageFormat::kGif: return DecodeGif(data, size, out);
    case ImageFormat::kTiff: return DecodeTiff(data, size, out);
    case ImageFormat::kJpeg2000: return DecodeJpx(data, size, out);
  }
  return Status::kInvalidArgument;
}

}  // namespace

Status Encode(const PixelImage& image, ImageFormat format, std::vector<uint8_t>* out) {
  if (!out) return Status::kInvalidArgument;
  out->clear();
  Status status;
  try {
    status = EncodeAs(image, format, out);
  } catch (const std::bad_alloc&) {
    status = Status::kOutOfMemory;
  }
  if (status != Status::kOk) out->clear();
  return status;
}

Status Encode(const PixelImage& image, ImageFormat format, ImageFile* file) {
  if (!file) return Status::kInvalidArgument;
  std::vector<uint8_t> bytes;
  Status status = Encode(image, format, &bytes);
  if (status != Status::kOk) return status;
  if (file->Write(bytes.data(), 1, bytes.size()) != bytes.size() || file->Error() != 0 || !file->Flush())
    return Status::kIoError;
  return Status::kOk;
}

Status Decode(const uint8_t* data, size_t size, std::optional<ImageFormat> format, PixelImage* out, RowOrder order) {
  if (!out) return Status::kInvalidArgument;
  out->Destroy();
  if (!data) return Status::kInvalidArgument;
  if (!format) format = DetectImageFormat(data, size);
  if (!format) return Status::kCorrupt;
  Status status;
  try {
    status = DecodeAs(data, size, *format, out);
  } catch (const std::bad_alloc&) {
    status = Status::kOutOfMemory;
  }
  if (status != Status::kOk) {
    out->Destroy();
    return status;
  }
  out->SetRowOrder(order);
  return Status::kOk;
}

Status Load(const std::string& path, std::optional<ImageFormat> format, PixelImage* out, RowOrder order) {
  if (!out) return Status::kInvalidArgument;
  out->Destroy();
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return Status::kIoError;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return Status::kIoError;
  long size = std::ftell(file.get());
  if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return Status::kIoError;
  if (static_cast<uint64_t>(size) > kMaxFileBytes) return Status::kTooLarge;
  if (size == 0) return Status::kCorrupt;
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return Status::kOutOfMemory;
  }
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return Status::kIoError;
  return Decode(bytes.data(), bytes.size(), format, out, order);
}

Status Save(const PixelImage& image, const std::string& path, ImageFormat format) {
  if (format == ImageFormat::kBmp) {
    // Written row by row: the file's bytes are never all in memory.
    if (!image.IsValid()) return Status::kInvalidArgument;
    // A file already there is written over in place and then cut to the
    // new length: the same bytes as a fresh file, but a page bitmap saved
    // again and again under one name (the layout's page dumps) reuses the
    // file's blocks instead of freeing and allocating them every time. The
    // rows go out in a few large writes straight from the image.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    const bool overwrite = fd >= 0;
    if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Status::kIoError;
    Status status;
    try {
      status = WriteBmp(image, fd);
    } catch (const std::bad_alloc&) {
      status = Status::kOutOfMemory;
    }
    if (overwrite && status == Status::kOk) {
      const off_t length = ::lseek(fd, 0, SEEK_CUR);
      if (length < 0 || ::ftruncate(fd, length) != 0) status = Status::kIoError;
    }
    if (::close(fd) != 0 && status == Status::kOk) status = Status::kIoError;
    return status;
  }
  std::vector<uint8_t> bytes;
  Status status = Encode(image, format, &bytes);
  if (status != Status::kOk) return status;
  FILE* raw = std::fopen(path.c_str(), "wb");
  if (!raw) return Status::kIoError;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
  if (std::fclose(raw) != 0) ok = false;
  return ok ? Status::kOk : Status::kIoError;
}

}  // namespace image
