// Damaged files, wrong passwords, null strings and hostile page lists
// through the default and the OCR engine: the documented load codes, no
// crash, and every later call still answered.

#include <gtest/gtest.h>

#include "api/last_error.h"
#include "api/public/converter.h"
#include "convert/ocr_converters.h"
#include "ocr/engine/ocr_params_object.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"
#include "tests/support/ocr_double/ocr_double.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RecordingErrorSink;
using vantrel::testing::TestWideString;
using vantrel::testing::WidePath;

// What opening a corpus file with a wrong password answers (files without
// encryption ignore it).
uint32_t ExpectedLoad(const std::string& name) {
  if (name == "dmg-empty.pdf" || name == "dmg-not-a-pdf.pdf" || name == "dmg-truncated.pdf") return 2;
  if (name.rfind("enc-", 0) == 0) return 4;
  return 1;
}

class DamagedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_test::UseMakers(driver_test::RecordingMakers());
    library_ = driver_test::LibraryFactory();
    PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
    engines_.emplace_back(objects->CreateConverterFactory(kConverterEngineDefault));
    engines_.emplace_back(objects->CreateConverterFactory(kConverterEngineOcr));
    params_ = PdfRef<COcrParamsObject>(CreateOcrParamsObject());
  }

  PdfRef<IPdfFactory> library_;
  std::vector<PdfRef<IConverterFactory>> engines_;
  ocr_double::ScriptedOcrEngine engine_;
  ocr_double::ScopedEngine scoped_{&engine_};
  PdfRef<COcrParamsObject> params_;
};

TEST_F(DamagedInputTest, EveryCorpusFileOpensWithItsCodeInEveryEngine) {
  for (auto& engine : engines_) {
    for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
      SCOPED_TRACE(name + " engine " + std::to_string(engine->GetEngineMode()));
      RecordingErrorSink sink;
      PdfRef<ITextConverter> converter(engine->CreateTextConverter());
      ASSERT_TRUE(converter);
      converter->SetErrorSink(&sink);
      converter->SetOcrParams(params_.Get());
      auto path = WidePath(CorpusPath(name));
      TestWideString wrong(L"wrong");
      auto output = WidePath(vantrel::testing::ScratchDir() + "/out.txt");
      ::testing::internal::CaptureStdout();
      uint32_t result = converter->Open(&path, &wrong);
      bool converted = converter->Convert(&output, nullptr);
      ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(result, ExpectedLoad(name));
      EXPECT_EQ(converted, result == 1);
      if (result != 1) {
        ASSERT_FALSE(sink.reports.empty());
        uint32_t code = sink.reports[0].code;
        EXPECT_EQ(code, result == 2 ? 4u : 15u);
      }
    }
  }
}

TEST_F(DamagedInputTest, NullAndHostileArgumentsAreAnsweredInEveryEngine) {
  std::vector<uint32_t> hostile(1000000, 0xFFFFFFFFu);
  for (auto& engine : engines_) {
    SCOPED_TRACE(engine->GetEngineMode());
    PdfRef<IWordConverter> converter(engine->CreateDocxConverter());
    ASSERT_TRUE(converter);
    EXPECT_TRUE(converter->SetErrorSink(nullptr));
    EXPECT_EQ(converter->Open(nullptr, nullptr), 0u);
    TestWideString empty(L"", 0);
    TestWideString unmeasured(L"", kPdfLengthToNul);
    EXPECT_EQ(converter->Open(&empty, &unmeasured), 0u);
    EXPECT_FALSE(converter->SetPageList(nullptr, 5));
    converter->SetOcrParams(params_.Get());
    auto path = WidePath(CorpusPath("rl-tables.pdf"));
    ASSERT_EQ(converter->Open(&path, nullptr), 1u);
    EXPECT_TRUE(converter->SetPageList(hostile.data(), hostile.size()));
    EXPECT_FALSE(converter->SetWatermarkImage(nullptr));
    EXPECT_FALSE(converter->Convert(nullptr, nullptr));
    EXPECT_EQ(converter->GetPageCount(), 2);
  }
}

}  // namespace
