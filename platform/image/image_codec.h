#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/image_file.h"
#include "platform/image/image_format.h"
#include "platform/image/pixel_image.h"
#include "platform/image/status.h"

namespace image {

// Encodes the image in the format into *out (replacing its contents),
// always upright whatever the image's row order. Per format see
// bmp_codec.h, jpeg_codec.h, png_codec.h, gif_codec.h, tiff_codec.h and
// jpx_codec.h. kInvalidArgument for an empty image, a null out or an
// unknown format; on failure *out is empty.
Status Encode(const PixelImage& image, ImageFormat format, std::vector<uint8_t>* out);

// Encodes as above and writes the bytes into the file, then flushes it.
// kIoError when the file takes fewer bytes, reports an error or fails to
// flush.
Status Encode(const PixelImage& image, ImageFormat format, ImageFile* file);

// Decodes data of the format (detected from its signature when nullopt)
// into *out, stored in the given row order. kCorrupt when no format
// matches; other failures as the format's decoder; *out is empty on
// failure.
Status Decode(const uint8_t* data, size_t size, std::optional<ImageFormat> format, PixelImage* out,
              RowOrder order = RowOrder::kTopDown);

// Reads the file at a UTF-8 path and decodes it as Decode does. kIoError
// when it cannot be read, kTooLarge above kMaxFileBytes.
Status Load(const std::string& path, std::optional<ImageFormat> format, PixelImage* out,
            RowOrder order = RowOrder::kTopDown);

// Encodes and writes the image to a UTF-8 path, replacing the file.
// kIoError when the file cannot be written completely.
Status Save(const PixelImage& image, const std::string& path, ImageFormat format);

}  // namespace image
