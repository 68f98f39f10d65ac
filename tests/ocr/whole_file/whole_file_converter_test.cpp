// Whole-file OCR conversion on the scripted engine: three progress stages,
// a cancel that ends only the running conversion, and engine failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "api/public/pdf_ref.h"
#include "ocr/engine/ocr_params_object.h"
#include "ocr/whole_file/fr_engine_converter.h"
#include "platform/ocr/ocr_text.h"
#include "tests/support/ocr_double/ocr_double.h"
#include "tests/support/test_paths.h"

namespace {

using ocr_double::Lines;
using ocr_double::ScopedEngine;
using ocr_double::ScriptedOcrEngine;

// Records every position; cancels the bound converter at the first one
// when asked to.
class StageProgress final : public IOcrConversionProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  // The tests keep this object on the stack, so the counts are constants and a release never
  // deletes it.
  int64_t Release() override { return 1; }
  void OnProgress(float position) override {
    positions.push_back(position);
    // The position is stored first, so a size of 1 means the first report. Cancel is then called
    // from inside the callback, while ConvertToText is still running.
    if (cancelling && converter && positions.size() == 1) converter->Cancel();
  }
  std::vector<float> positions;
  bool cancelling = false;
  // Not owned; the test must set it as well as the flag, or nothing is cancelled.
  CFREngineConverter* converter = nullptr;
};

// Member order matters. The scripted engine is installed before SetUp asks the parameters for
// their engine, and on destruction the converter and the parameters go before the engine does.
class WholeFileConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    params_ = PdfRef<COcrParamsObject>(CreateOcrParamsObject());
    ASSERT_TRUE(params_);
    converter_ = CreateOcrConverter(params_->GetEngine(), params_->GetProcessParams());
    ASSERT_TRUE(converter_);
    out_ = vantrel::testing::ScratchDir() + "/out.txt";
  }

  bool Convert(StageProgress* progress) {
    std::wstring output = ocr::OcrWideFromUtf8(out_.c_str());
    return converter_->ConvertToText(L"/scans/in.pdf", output.c_str(), true, false, nullptr, 0, progress);
  }

  ScriptedOcrEngine engine_;
  ScopedEngine scoped_{&engine_};
  PdfRef<COcrParamsObject> params_;
  std::unique_ptr<CFREngineConverter> converter_;
  std::string out_;
};

TEST_F(WholeFileConverter, ACancelEndsOnlyTheRunningConversion) {
  StageProgress cancelling;
  cancelling.cancelling = true;
  cancelling.converter = converter_.get();
  EXPECT_FALSE(Convert(&cancelling));
  // The cancel arrives with the first position, so the conversion has to end before the export and
  // leave no output.
  EXPECT_TRUE(Lines(engine_, "Export").empty());
  EXPECT_FALSE(vantrel::testing::ReadFileBytes(out_).size());

  // The next conversion starts uncancelled; its stages start at 34 and 67.
  StageProgress progress;
  // Runs on the same converter, so it succeeds only if the earlier cancel does not carry over into
  // a new conversion.
  EXPECT_TRUE(Convert(&progress));
  EXPECT_EQ(Lines(engine_, "Export").size(), 1u);
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(out_).size());
  ASSERT_FALSE(progress.positions.empty());
  auto has = [&](float value) {
    // Exact comparison works because 34 and 67 are whole numbers that a float holds without
    // rounding.
    return std::find(progress.positions.begin(), progress.positions.end(), value) != progress.positions.end();
  };
  EXPECT_TRUE(has(34.0f)) << ::testing::PrintToString(progress.positions);
  EXPECT_TRUE(has(67.0f)) << ::testing::PrintToString(progress.positions);
  // Even a finished conversion reports no more than 99.99, so a listener cannot wait for 100 as
  // the end signal; the returned bool tells it.
  for (float position : progress.positions) EXPECT_LE(position, 99.99f);
}

TEST_F(WholeFileConverter, EngineFailuresAreLoggedAndAnswerFalse) {
  struct Case {
    const char* operation;
    const char* logged;
  };
  const Case cases[] = {{"AddImageFile", "add image file failed!"},
                        {"Process", "process failed!"},
                        {"Export", "export failed!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Leaves one failing operation per turn. A leftover AddImageFile failure could end the
    // conversion before Process is reached, and the wrong message would be logged.
    engine_.failures.clear();
    engine_.failures[c.operation] = {ocr::kOcrFail, L"scripted failure"};
    ::testing::internal::CaptureStderr();
    // No listener is passed here, so a null progress must be accepted on the failing paths and on
    // the good one below.
    EXPECT_FALSE(Convert(nullptr));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  engine_.failures.clear();
  EXPECT_TRUE(Convert(nullptr)) << "the converter is still usable";
  // Without an engine nothing converts.
  auto idle = CreateOcrConverter(nullptr, params_->GetProcessParams());
  ASSERT_TRUE(idle);
  std::wstring output = ocr::OcrWideFromUtf8(out_.c_str());
  EXPECT_FALSE(idle->ConvertToText(L"/scans/in.pdf", output.c_str(), true, false, nullptr, 0, nullptr));
}

}  // namespace
