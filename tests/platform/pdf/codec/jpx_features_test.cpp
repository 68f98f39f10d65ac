// JPEG 2000 data the library's own encoder does not write (alpha channels,
// subsampled sYCC, palettes, low precision, bare codestreams), made with
// OpenJPEG directly or wrapped in hand-written JP2 boxes.

#include <gtest/gtest.h>

#include <openjpeg.h>

#include <cstring>

#include "platform/pdf/codec/jpx_decoder.h"
#include "platform/pdf/codec/jpx_stream.h"

namespace {

struct Plane {
  uint32_t dx = 1, dy = 1;
  uint32_t prec = 8;
  bool alpha = false;
  std::vector<int> samples;  // row-major at the plane's own size
};

// Lossless OpenJPEG encoding of the planes on a width x height grid.
std::vector<uint8_t> EncodeRaw(int width, int height, const std::vector<Plane>& planes,
                               OPJ_COLOR_SPACE space, OPJ_CODEC_FORMAT format) {
  std::vector<opj_image_cmptparm_t> params(planes.size());
  for (size_t i = 0; i < planes.size(); ++i) {
    params[i] = {};
    params[i].dx = planes[i].dx;
    params[i].dy = planes[i].dy;
    params[i].w = (width + planes[i].dx - 1) / planes[i].dx;
    params[i].h = (height + planes[i].dy - 1) / planes[i].dy;
    params[i].prec = planes[i].prec;
  }
  opj_image_t* image = opj_image_create(OPJ_UINT32(planes.size()), params.data(), space);
  image->x1 = width;
  image->y1 = height;
  for (size_t i = 0; i < planes.size(); ++i) {
    image->comps[i].alpha = planes[i].alpha ? 1 : 0;
    std::copy(planes[i].samples.begin(), planes[i].samples.end(), image->comps[i].data);
  }
  opj_cparameters_t cp;
  opj_set_default_encoder_parameters(&cp);
  cp.tcp_numlayers = 1;
  cp.tcp_rates[0] = 0;
  cp.cp_disto_alloc = 1;
  cp.numresolution = 2;
  opj_codec_t* codec = opj_create_compress(format);
  PdfiumSilenceJpxCodec(codec);
  std::vector<uint8_t> out;
  CPdfiumJpxSink sink;
  sink.out = &out;
  void* stream = PdfiumCreateJpxWriteStream(&sink);
  auto* s = static_cast<opj_stream_t*>(stream);
  const bool ok = opj_setup_encoder(codec, &cp, image) && opj_start_compress(codec, image, s) &&
                  opj_encode(codec, s) && opj_end_compress(codec, s);
  PdfiumDestroyJpxStream(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  if (!ok) out.clear();
  return out;
}

Plane Filled(int w, int h, uint32_t dx, uint32_t dy, int (*f)(int x, int y)) {
  Plane p;
  p.dx = dx, p.dy = dy;
  const int pw = (w + int(dx) - 1) / int(dx), ph = (h + int(dy) - 1) / int(dy);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) p.samples.push_back(f(x, y));
  }
  return p;
}

void AppendBox(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& payload) {
  const uint32_t len = uint32_t(payload.size() + 8);
  for (int i = 3; i >= 0; --i) out->push_back(uint8_t(len >> (8 * i)));
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), payload.begin(), payload.end());
}

TEST(JpxFeatures, AlphaChannelBecomesTheSoftMaskOnRequest) {
  const int w = 12, h = 9;
  std::vector<Plane> planes = {Filled(w, h, 1, 1, [](int x, int y) { return x * 20; }),
                               Filled(w, h, 1, 1, [](int x, int y) { return y * 25; }),
                               Filled(w, h, 1, 1, [](int x, int y) { return 128; }),
                               Filled(w, h, 1, 1, [](int x, int y) { return (x + y) * 10; })};
  planes[3].alpha = true;
  const std::vector<uint8_t> jp2 = EncodeRaw(w, h, planes, OPJ_CLRSPC_SRGB, OPJ_CODEC_JP2);
  ASSERT_FALSE(jp2.empty());

  CPdfiumJpxOptions with_mask;
  with_mask.smask_in_data = true;
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), with_mask, &img));
  EXPECT_EQ(img.components, 3);
  EXPECT_EQ(img.color, PdfiumColorHint::kRgb);
  ASSERT_EQ(img.alpha.size(), size_t(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(img.alpha[y * w + x], (x + y) * 10);
      EXPECT_EQ(img.pixels[y * img.stride + x * 3 + 0], x * 20);
      EXPECT_EQ(img.pixels[y * img.stride + x * 3 + 1], y * 25);
    }
  }
  // Without SMaskInData the alpha channel is dropped, the colour stays.
  ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), {}, &img));
  EXPECT_EQ(img.components, 3);
  EXPECT_TRUE(img.alpha.empty());
}

TEST(JpxFeatures, SubsampledSyccIsConvertedToRgb) {
  // A flat orange: Y, Cb, Cr of RGB (230, 120, 30), chroma at half size.
  const int w = 16, h = 10;
  const double r = 230, g = 120, b = 30;
  static int y_value, cb_value, cr_value;
  y_value = int(0.299 * r + 0.587 * g + 0.114 * b + 0.5);
  cb_value = int(-0.168736 * r - 0.331264 * g + 0.5 * b + 128.5);
  cr_value = int(0.5 * r - 0.418688 * g - 0.081312 * b + 128.5);
  std::vector<Plane> planes = {Filled(w, h, 1, 1, [](int, int) { return y_value; }),
                               Filled(w, h, 2, 2, [](int, int) { return cb_value; }),
                               Filled(w, h, 2, 2, [](int, int) { return cr_value; })};
  for (OPJ_COLOR_SPACE space : {OPJ_CLRSPC_SYCC, OPJ_CLRSPC_UNSPECIFIED}) {
    const std::vector<uint8_t> j2k = EncodeRaw(w, h, planes, space, OPJ_CODEC_J2K);
    ASSERT_FALSE(j2k.empty());
    CPdfiumDecodedImage img;
    ASSERT_TRUE(PdfiumDecodeJpx(j2k.data(), j2k.size(), {}, &img));
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.components, 3);
    EXPECT_EQ(img.color, PdfiumColorHint::kRgb);
    for (size_t i = 0; i < img.pixels.size(); i += 3) {
      EXPECT_NEAR(img.pixels[i], r, 2);
      EXPECT_NEAR(img.pixels[i + 1], g, 2);
      EXPECT_NEAR(img.pixels[i + 2], b, 2);
    }
  }
}

TEST(JpxFeatures, PaletteIsExpandedUnlessIndicesAreKept) {
  const int w = 8, h = 4;
  const std::vector<uint8_t> j2k =
      EncodeRaw(w, h, {Filled(w, h, 1, 1, [](int x, int y) { return (x + y) % 4; })},
                OPJ_CLRSPC_GRAY, OPJ_CODEC_J2K);
  ASSERT_FALSE(j2k.empty());
  const uint8_t palette[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {10, 20, 250}};

  std::vector<uint8_t> jp2 = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  AppendBox(&jp2, "ftyp", {'j', 'p', '2', ' ', 0, 0, 0, 0, 'j', 'p', '2', ' '});
  std::vector<uint8_t> header;
  AppendBox(&header, "ihdr", {0, 0, 0, uint8_t(h), 0, 0, 0, uint8_t(w), 0, 1, 7, 7, 0, 0});
  AppendBox(&header, "colr", {1, 0, 0, 0, 0, 0, 16});
  std::vector<uint8_t> pclr = {0, 4, 3, 7, 7, 7};
  for (const auto& entry : palette) pclr.insert(pclr.end(), entry, entry + 3);
  AppendBox(&header, "pclr", pclr);
  AppendBox(&header, "cmap", {0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 2});
  AppendBox(&jp2, "jp2h", header);
  AppendBox(&jp2, "jp2c", j2k);

  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), {}, &img));
  ASSERT_EQ(img.components, 3);
  EXPECT_EQ(img.color, PdfiumColorHint::kRgb);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(std::memcmp(&img.pixels[y * img.stride + x * 3], palette[(x + y) % 4], 3), 0) << x << "," << y;
    }
  }
  CPdfiumJpxOptions indices;
  indices.keep_palette_indices = true;
  ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), indices, &img));
  ASSERT_EQ(img.components, 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(img.pixels[y * img.stride + x], (x + y) % 4);
  }
}

TEST(JpxFeatures, LowPrecisionSamplesAreScaledToEightBits) {
  const int w = 16, h = 2;
  Plane p = Filled(w, h, 1, 1, [](int x, int) { return x; });
  p.prec = 4;
  const std::vector<uint8_t> j2k = EncodeRaw(w, h, {p}, OPJ_CLRSPC_GRAY, OPJ_CODEC_J2K);
  CPdfiumJpxInfo info;
  ASSERT_TRUE(PdfiumReadJpxHeader(j2k.data(), j2k.size(), &info));
  EXPECT_EQ(info.bits_per_component, 4);
  EXPECT_EQ(info.color, PdfiumColorHint::kGray);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJpx(j2k.data(), j2k.size(), {}, &img));
  EXPECT_EQ(img.bits_per_component, 8);
  for (int x = 0; x < w; ++x) EXPECT_EQ(img.pixels[x], x * 17);
}

}  // namespace
