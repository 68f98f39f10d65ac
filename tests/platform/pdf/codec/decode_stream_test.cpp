#include <gtest/gtest.h>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/platform/pdf/codec/filter_test_support.h"

namespace {

using filter_test::Bytes;
using filter_test::HexText;

std::vector<uint8_t> Flate(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(PdfiumFlateEncode(data.data(), data.size(), &out));
  return out;
}


std::unique_ptr<CPdfiumDictionary> PredictorParams(int predictor, int columns) {
  auto params = std::make_unique<CPdfiumDictionary>();
  params->SetNewFor<CPdfiumNumber>("Predictor", predictor);
  params->SetNewFor<CPdfiumNumber>("Columns", columns);
  return params;
}

// A stream holding `data` as stored bytes under the filters of its dictionary.
std::unique_ptr<CPdfiumStream> MakeStream(std::unique_ptr<CPdfiumDictionary> dict, const std::vector<uint8_t>& data) {
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(data.data(), data.size(), true);
  return stream;
}

class StreamDecoder : public ::testing::Test {
 protected:
  void SetUp() override { PdfiumInstallStreamDecoder(); }
  void TearDown() override { CPdfiumStream::SetDecoder(nullptr); }
};

TEST_F(StreamDecoder, ReadsFilterNamesAndParameterForms) {
  const auto rows = Bytes("abcdefghijkl");  // three rows of four bytes
  std::vector<uint8_t> predicted;
  ASSERT_TRUE(PdfiumFlateEncodeWithPredictor(rows.data(), rows.size(), 12, 1, 8, 4, &predicted));

  {  // A name and a parameter dictionary.
    auto dict = std::make_unique<CPdfiumDictionary>();
    dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("FlateDecode"));
    dict->SetFor("DecodeParms", PredictorParams(12, 4));
    auto stream = MakeStream(std::move(dict), predicted);
    std::vector<uint8_t> out;
    ASSERT_TRUE(stream->GetDecodedData(1000, &out));
    EXPECT_EQ(out, rows);
  }
  {  // An array of abbreviations with parameters in step, null for the first.
    auto dict = std::make_unique<CPdfiumDictionary>();
    auto* filters = dict->SetNewFor<CPdfiumArray>("Filter");
    filters->AppendNew<CPdfiumName>(CPdfiumByteString("AHx"));
    filters->AppendNew<CPdfiumName>(CPdfiumByteString("Fl"));
    auto* params = dict->SetNewFor<CPdfiumArray>("DecodeParms");
    params->AppendNew<CPdfiumNull>();
    params->Append(PredictorParams(12, 4));
    auto stream = MakeStream(std::move(dict), HexText(predicted));
    const auto result = PdfiumDecodeStream(*stream);
    EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
    EXPECT_EQ(result.data, rows);
  }
  {  // An external-file stream decodes by FFilter, not Filter.
    auto dict = std::make_unique<CPdfiumDictionary>();
    dict->SetNewFor<CPdfiumName>("F", CPdfiumByteString("data.bin"));
    dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("LZWDecode"));
    dict->SetNewFor<CPdfiumName>("FFilter", CPdfiumByteString("FlateDecode"));
    dict->SetFor("FDecodeParms", PredictorParams(12, 4));
    auto stream = MakeStream(std::move(dict), predicted);
    EXPECT_EQ(PdfiumDecodeStream(*stream).data, rows);
  }
}

TEST_F(StreamDecoder, HookKeepsDamagedDataAndRefusesTheRest) {
  const std::vector<uint8_t> text(5000, 'x');
  auto flate = Flate(text);
  struct Case {
    const char* name;
    std::unique_ptr<CPdfiumObject> filter;
    std::vector<uint8_t> data;
    size_t limit;
    PdfiumDecodeStatus status;
    bool hookResult;
  };
  std::vector<Case> cases;
  auto name = [](const char* n) { return std::make_unique<CPdfiumName>(CPdfiumByteString(n)); };
  cases.push_back({"clean", name("FlateDecode"), flate, 10000, PdfiumDecodeStatus::kOk, true});
  cases.push_back({"truncated", name("FlateDecode"), std::vector<uint8_t>(flate.begin(), flate.end() - 4), 10000,
                   PdfiumDecodeStatus::kDamaged, true});
  cases.push_back({"over the limit", name("FlateDecode"), flate, 4999, PdfiumDecodeStatus::kLimitExceeded, false});
  cases.push_back({"image filter", name("DCTDecode"), flate, 10000, PdfiumDecodeStatus::kImageFilter, false});
  cases.push_back({"unknown filter", name("Zip"), flate, 10000, PdfiumDecodeStatus::kUnsupportedFilter, false});
  cases.push_back({"filter that is a number", std::make_unique<CPdfiumNumber>(3), flate, 10000,
                   PdfiumDecodeStatus::kUnreadable, false});
  cases.push_back({"no filter", nullptr, text, 10000, PdfiumDecodeStatus::kOk, true});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dict = std::make_unique<CPdfiumDictionary>();
    if (c.filter) dict->SetFor("Filter", std::move(c.filter));
    auto stream = MakeStream(std::move(dict), c.data);
    EXPECT_EQ(PdfiumDecodeStream(*stream, c.limit).status, c.status);
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_EQ(stream->GetDecodedData(c.limit, &out), c.hookResult);
    if (c.hookResult) {
      ASSERT_FALSE(out.empty());
      EXPECT_TRUE(std::equal(out.begin(), out.end(), text.begin()));
    } else {
      EXPECT_TRUE(out.empty());
    }
  }
}

TEST(CodecModule, InstallsTheDecoderWhileStarted) {
  CPdfiumStream::SetDecoder(nullptr);
  EXPECT_EQ(CPdfiumCodecModule::Create(PdfiumModuleKind::kPage), nullptr);
  auto module = CPdfiumCodecModule::Create(PdfiumModuleKind::kCodec);
  ASSERT_NE(module, nullptr);
  CPdfiumModuleManager manager{PdfiumStartOptions{}};
  ASSERT_TRUE(module->Start(manager));
  EXPECT_EQ(CPdfiumStream::GetDecoder(), &PdfiumStreamDecoder);
  module->Stop();
  EXPECT_EQ(CPdfiumStream::GetDecoder(), nullptr);
}

}  // namespace
