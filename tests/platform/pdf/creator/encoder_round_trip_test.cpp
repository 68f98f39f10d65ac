// The image encoders' output stored as an image XObject in a document that
// the writer saves: read back from the saved file, it decodes with this
// library's filters and image decoders and with pdfimages to the input
// picture (exactly for the lossless encodings, closely for JPEG). The JBIG2
// encoder's round trip through jbig2dec lives with the codec tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/pdf/codec/ccitt_decoder.h"
#include "platform/pdf/codec/ccitt_encoder.h"
#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/codec/jpeg_encoder.h"
#include "platform/pdf/codec/jpx_decoder.h"
#include "platform/pdf/codec/jpx_encoder.h"
#include "platform/pdf/codec/run_length_encoder.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/platform/pdf/codec/image_oracle.h"
#include "tests/platform/pdf/codec/test_images.h"
#include "tests/platform/pdf/creator/creator_fixture.h"

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 23;

// One encoded picture: the samples it stands for (8 bits each, rows
// top-down, no padding; 1-bit pictures as 0 and 255), the stored bytes and
// the image dictionary entries that read them.
struct EncodedImage {
  int components = 1;
  std::vector<uint8_t> expected;
  std::vector<uint8_t> data;
  std::function<void(CPdfiumDictionary*)> entries;
  int tolerance = 0;
};

using Encoder = std::function<EncodedImage()>;

void SetName(CPdfiumDictionary* dict, const char* key, const char* name) {
  dict->SetNewFor<CPdfiumName>(key, CPdfiumByteString(name));
}

// ColorSpace for the component count, 8 bits per component, the filter.
void SetEightBitSamples(CPdfiumDictionary* dict, int components, const char* filter) {
  SetName(dict, "ColorSpace", components == 3 ? "DeviceRGB" : "DeviceGray");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
  SetName(dict, "Filter", filter);
}

CPdfiumDictionary* SetParms(CPdfiumDictionary* dict, std::initializer_list<std::pair<const char*, int>> values) {
  auto* parms = dict->SetNewFor<CPdfiumDictionary>("DecodeParms");
  for (const auto& [key, value] : values) parms->SetNewFor<CPdfiumNumber>(key, value);
  return parms;
}

EncodedImage FlateWithPredictor(int predictor, int components) {
  EncodedImage image;
  image.components = components;
  image.expected = vantrel::testing::GradientPattern(kWidth, kHeight, components, kWidth * components);
  EXPECT_TRUE(PdfiumFlateEncodeWithPredictor(image.expected.data(), image.expected.size(), predictor, components, 8,
                                             kWidth, &image.data));
  image.entries = [=](CPdfiumDictionary* dict) {
    SetEightBitSamples(dict, components, "FlateDecode");
    SetParms(dict, {{"Predictor", predictor}, {"Colors", components}, {"BitsPerComponent", 8}, {"Columns", kWidth}});
  };
  return image;
}

EncodedImage RunLengthGray() {
  EncodedImage image;
  image.expected = vantrel::testing::GradientPattern(kWidth, kHeight, 1, kWidth);
  // Long runs as well as literal stretches.
  std::fill(image.expected.begin(), image.expected.begin() + 3 * kWidth, 0x40);
  image.data = PdfiumRunLengthEncode(image.expected.data(), image.expected.size());
  image.entries = [](CPdfiumDictionary* dict) { SetEightBitSamples(dict, 1, "RunLengthDecode"); };
  return image;
}

EncodedImage Jpeg(int components) {
  EncodedImage image;
  image.components = components;
  image.expected = vantrel::testing::SmoothPattern(kWidth, kHeight, components);
  std::vector<uint8_t> input = image.expected;
  if (components == 3) {
    // The encoder takes the platform bitmap's blue, green, red order.
    for (size_t i = 0; i < input.size(); i += 3) std::swap(input[i], input[i + 2]);
  }
  EXPECT_TRUE(PdfiumEncodeJpeg(input.data(), kWidth, kHeight, kWidth * components,
                               components == 3 ? PdfiumJpegInput::kBgr : PdfiumJpegInput::kGray, 95, &image.data));
  image.tolerance = 6;
  image.entries = [=](CPdfiumDictionary* dict) { SetEightBitSamples(dict, components, "DCTDecode"); };
  return image;
}

EncodedImage Jpx(int components) {
  EncodedImage image;
  image.components = components;
  image.expected = vantrel::testing::GradientPattern(kWidth, kHeight, components, kWidth * components);
  EXPECT_TRUE(PdfiumEncodeJpx(image.expected.data(), kWidth, kHeight, components, kWidth * components, true, 100,
                              &image.data));
  image.entries = [](CPdfiumDictionary* dict) { SetName(dict, "Filter", "JPXDecode"); };
  return image;
}

EncodedImage CcittG4() {
  EncodedImage image;
  const size_t rowBytes = (kWidth + 7) / 8;
  // A set bit is white in the encoder's input, as CCITTFaxDecode reads it.
  std::vector<uint8_t> bits = vantrel::testing::BilevelPattern(kWidth, kHeight, rowBytes, 7);
  for (uint8_t& b : bits) b = static_cast<uint8_t>(~b);
  EXPECT_TRUE(PdfiumEncodeCcittG4(bits.data(), kWidth, kHeight, static_cast<int>(rowBytes), &image.data));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image.expected.push_back(((bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1) ? 255 : 0);
  }
  image.entries = [](CPdfiumDictionary* dict) {
    SetName(dict, "ColorSpace", "DeviceGray");
    dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
    SetName(dict, "Filter", "CCITTFaxDecode");
    SetParms(dict, {{"K", -1}, {"Columns", kWidth}, {"Rows", kHeight}});
  };
  return image;
}

// A one-page document showing the image over the whole page.
void BuildImageDocument(CPdfiumDocument* document, const EncodedImage& image) {
  document->CreateNewDoc();
  CPdfiumDictionary* page = document->CreateNewPage(0);
  page->SetRectFor("MediaBox", CPdfiumRect::FromLRBT(0, kWidth, 0, kHeight));
  auto* xobject = document->NewIndirect<CPdfiumStream>();
  xobject->SetData(image.data.data(), image.data.size(), true);
  CPdfiumDictionary* dict = xobject->GetDict();
  SetName(dict, "Type", "XObject");
  SetName(dict, "Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", kWidth);
  dict->SetNewFor<CPdfiumNumber>("Height", kHeight);
  image.entries(dict);
  auto* resources = page->SetNewFor<CPdfiumDictionary>("Resources");
  resources->SetNewFor<CPdfiumDictionary>("XObject")->SetFor("Im0", xobject, document);
  auto* contents = document->NewIndirect<CPdfiumStream>();
  const std::string ops = "q " + std::to_string(kWidth) + " 0 0 " + std::to_string(kHeight) + " 0 0 cm /Im0 Do Q";
  contents->SetData(reinterpret_cast<const uint8_t*>(ops.data()), ops.size(), false);
  page->SetFor("Contents", contents, document);
}

// The image's samples as this library's decoders give them.
std::vector<uint8_t> DecodeWithThisLibrary(const CPdfiumStream& stream) {
  PdfiumDecodeResult generic = PdfiumDecodeStream(stream);
  const CPdfiumDictionary* dict = stream.GetDict();
  if (generic.status == PdfiumDecodeStatus::kOk) return generic.data;
  EXPECT_EQ(generic.status, PdfiumDecodeStatus::kImageFilter);
  CPdfiumDecodedImage decoded;
  if (generic.imageFilter == "DCTDecode") {
    EXPECT_TRUE(PdfiumDecodeDct(generic.data.data(), generic.data.size(), {}, &decoded));
  } else if (generic.imageFilter == "JPXDecode") {
    EXPECT_TRUE(PdfiumDecodeJpx(generic.data.data(), generic.data.size(), {}, &decoded));
  } else if (generic.imageFilter == "CCITTFaxDecode") {
    CPdfiumCcittParams params;
    params.k = -1;
    params.columns = dict->GetDictFor("DecodeParms")->GetIntegerFor("Columns");
    params.rows = dict->GetDictFor("DecodeParms")->GetIntegerFor("Rows");
    EXPECT_TRUE(PdfiumDecodeCcitt(generic.data.data(), generic.data.size(), params, &decoded));
    std::vector<uint8_t> samples;
    for (int y = 0; y < decoded.height; ++y) {
      for (int x = 0; x < decoded.width; ++x) {
        samples.push_back(((decoded.pixels[y * decoded.stride + x / 8] >> (7 - x % 8)) & 1) ? 255 : 0);
      }
    }
    return samples;
  }
  std::vector<uint8_t> samples;
  const size_t row = static_cast<size_t>(decoded.width) * decoded.components;
  for (int y = 0; y < decoded.height; ++y) {
    samples.insert(samples.end(), decoded.pixels.begin() + y * decoded.stride,
                   decoded.pixels.begin() + y * decoded.stride + row);
  }
  return samples;
}

int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return 1000;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

struct Case {
  const char* name;
  Encoder encode;
};

class EncoderRoundTrip : public ::testing::TestWithParam<std::tuple<Case, uint32_t>> {};

TEST_P(EncoderRoundTrip, SavedImageDecodesToTheInput) {
  const auto& [c, flags] = GetParam();
  const EncodedImage image = c.encode();
  ASSERT_FALSE(image.data.empty());
  CPdfiumDocument document;
  BuildImageDocument(&document, image);
  const std::vector<uint8_t> saved = creator_test::Save(&document, flags);
  ASSERT_FALSE(saved.empty());
  const std::string path = creator_test::WriteScratch(std::string(c.name) + ".pdf", saved);
  EXPECT_TRUE(creator_test::QpdfCheckClean(path));

  creator_test::LoadedPdf loaded = creator_test::LoadBytes(saved);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  const CPdfiumDictionary* page = loaded.document()->GetPageDictionary(0);
  const CPdfiumStream* stream = page->GetDictFor("Resources")->GetDictFor("XObject")->GetStreamFor("Im0");
  ASSERT_NE(stream, nullptr);
  std::vector<uint8_t> stored;
  ASSERT_TRUE(stream->GetRawData(&stored));
  EXPECT_EQ(stored, image.data) << "the writer changed the encoded bytes";
  EXPECT_LE(MaxDifference(DecodeWithThisLibrary(*stream), image.expected), image.tolerance);

  const vantrel::testing::Picture picture = vantrel::testing::PdfimagesPicture(path, 0);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  ASSERT_EQ(picture.channels, image.components);
  EXPECT_LE(MaxDifference(picture.pixels, image.expected), image.tolerance);
}

const Case kCases[] = {
    {"FlateNone", [] { return FlateWithPredictor(10, 3); }},  {"FlateSub", [] { return FlateWithPredictor(11, 3); }},
    {"FlateUp", [] { return FlateWithPredictor(12, 1); }},    {"FlateAverage", [] { return FlateWithPredictor(13, 3); }},
    {"FlatePaeth", [] { return FlateWithPredictor(14, 1); }}, {"FlateOptimum", [] { return FlateWithPredictor(15, 3); }},
    {"RunLength", RunLengthGray},                             {"JpegGray", [] { return Jpeg(1); }},
    {"JpegRgb", [] { return Jpeg(3); }},                      {"Jpeg2000Gray", [] { return Jpx(1); }},
    {"Jpeg2000Rgb", [] { return Jpx(3); }},                   {"CcittG4", CcittG4},
};

INSTANTIATE_TEST_SUITE_P(Encoders, EncoderRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(0u, kPdfiumCreatorObjectStreams)),
                         [](const ::testing::TestParamInfo<std::tuple<Case, uint32_t>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_flags" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
