// Fuzzes the image decoders. The first byte picks the decoder, the second
// its parameters, the rest is the data: the project's own CCITT fax decoder
// (Group 3 and 4, the DecodeParms variants), its LZW and Flate filters with
// their predictors, the JBIG2 decoder (the first part of the data as
// globals), the JPEG and JPEG 2000 wrappers, and the image kit's decoders
// (BMP, JPEG, PNG, GIF, TIFF, JPEG 2000) by signature. Nothing may crash,
// hang or allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS image_decoder_fuzzer)

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/codec/ccitt_decoder.h"
#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/jbig2_decoder.h"
#include "platform/pdf/codec/jpx_decoder.h"

namespace {

// Generic filters decode at most this much per input.
constexpr uint64_t kDecodedLimit = 16u << 20;

void Ccitt(uint8_t selector, const uint8_t* data, size_t size) {
  static constexpr int kColumns[] = {1728, 8, 2560, 1, 37, 10000, 512, 100};
  CPdfiumCcittParams params;
  params.k = (selector & 3) == 0 ? -1 : (selector & 3) == 1 ? 0 : (selector & 3);
  params.end_of_line = selector & 4;
  params.encoded_byte_align = selector & 8;
  params.columns = kColumns[(selector >> 4) & 7];
  params.rows = selector & 0x80 ? 0 : 64;
  params.black_is_1 = selector & 0x10;
  CPdfiumDecodedImage image;
  PdfiumDecodeCcitt(data, size, params, &image);
}

void Generic(uint8_t selector, const uint8_t* data, size_t size) {
  static constexpr const char* kNames[] = {"LZWDecode", "FlateDecode", "RunLengthDecode", "ASCII85Decode"};
  static constexpr int kPredictors[] = {1, 2, 10, 15};
  PdfiumFilterSpec spec;
  spec.name = kNames[selector & 3];
  spec.params.predictor = kPredictors[(selector >> 2) & 3];
  spec.params.colors = 1 + ((selector >> 4) & 3);
  spec.params.bitsPerComponent = selector & 0x40 ? 8 : 1;
  spec.params.columns = selector & 0x80 ? 17 : 1;
  spec.params.earlyChange = selector & 0x20 ? 0 : 1;
  PdfiumDecodeFilters(data, size, {spec}, kDecodedLimit);
}

void Jbig2(uint8_t selector, const uint8_t* data, size_t size) {
  // The low bits say how much of the data (in sixteenths) are globals.
  const size_t split = size * (selector & 15) / 16;
  std::shared_ptr<CPdfiumJbig2Globals> globals;
  if (split) globals = CPdfiumJbig2Globals::Create(data, split);
  CPdfiumDecodedImage image;
  PdfiumDecodeJbig2(data + split, size - split, globals.get(), &image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t selector = data[1];
  const uint8_t* body = data + 2;
  const size_t length = size - 2;
  switch (data[0] % 6) {
    case 0: Ccitt(selector, body, length); break;
    case 1: Generic(selector, body, length); break;
    case 2: Jbig2(selector, body, length); break;
    case 3: {
      CPdfiumJpegInfo info;
      PdfiumReadJpegHeader(body, length, &info);
      CPdfiumDctOptions options;
      options.color_transform = selector & 0x40 ? -1 : (selector >> 7);
      CPdfiumDecodedImage image;
      PdfiumDecodeDct(body, length, options, &image);
      break;
    }
    case 4: {
      CPdfiumJpxInfo info;
      PdfiumReadJpxHeader(body, length, &info);
      CPdfiumJpxOptions options;
      options.smask_in_data = selector & 0x40;
      options.keep_palette_indices = selector & 0x80;
      CPdfiumDecodedImage image;
      PdfiumDecodeJpx(body, length, options, &image);
      break;
    }
    default: {
      image::PixelImage image;
      image::Decode(body, length, std::nullopt, &image);
      break;
    }
  }
  return 0;
}
