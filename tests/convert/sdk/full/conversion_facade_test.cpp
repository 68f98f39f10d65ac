// The conversion-SDK facade on the scripted SDK: each conversion's settings
// in order, the password only when given, defaults left alone, progress in
// percent, and the finishes' results.

#include "convert/sdk/solid_conversion_facade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "api/public/pdf_ref.h"

#include "tests/convert/sdk/sdk_controls.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::TestWideString;

// Calls the facade's conversions against a scripted SDK that journals its calls as text, then
// compares the journal with the expected lists. The fixture resets the script and makes a new
// facade before each test. TakeJournal hands over the calls gathered since the last take, so a
// test takes the journal between conversions to keep them apart. Statuses, result counts, progress
// and errors are arranged on the SDK controls ahead of the conversion that should meet them, and
// the progress sink keeps the percentages it is given for comparison.
class RecordingSdkProgress final : public IConversionSdkProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The sink lives on the test's stack, so the counts are constants and Release deletes nothing.
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  void OnProgress(float percent) override { positions.push_back(percent); }
  std::vector<float> positions;
};

class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
    // scripted SDK.
    ASSERT_TRUE(sdk_.Loaded());
    // The reset comes before the facade is made, so the journal taken below holds just the calls
    // of its construction.
    sdk_.Reset();
    facade_ = PdfRef<CSolidConversionFacade>(new CSolidConversionFacade());
    EXPECT_EQ(sdk_.TakeJournal(), (std::vector<std::string>{"Platform_Platform_Init(folder)"}));
  }

  // Declared before the facade, so the controls are destroyed after it.
  sdk_test::SdkControls sdk_;
  PdfRef<CSolidConversionFacade> facade_;
  TestWideString source_{L"/in.pdf"};
  TestWideString output_{L"/tmp/facade-out"};
};

TEST_F(FacadeTest, WordSettingsInOrderAndThePasswordOnlyWhenGiven) {
  ASSERT_TRUE(facade_->IsReady());
  TestWideString empty(L"");
  for (IPdfWideString* password : {static_cast<IPdfWideString*>(nullptr), static_cast<IPdfWideString*>(&empty)}) {
    // Four different numbers show a swapped argument at once: 1 is the output type, 2 the
    // reconstruction mode, 3 the anchoring mode and 4 the annotation type. The output type is set
    // last although it is passed first. A null and an empty password must give the same journal,
    // with no SetPassword in it.
    EXPECT_TRUE(facade_->ConvertToWord(&source_, &output_, password, 1, 2, 3, 4, nullptr));
    EXPECT_EQ(sdk_.TakeJournal(),
              (std::vector<std::string>{"new_PdfToWordConverter()", "PdfToWordConverter_ReconstructionMode_set(2)",
                                        "PdfToWordConverter_ImageAnchoringMode_set(3)",
                                        "PdfToWordConverter_MarkupAnnotConversionType_set(4)",
                                        "PdfToWordConverter_OutputType_set(1)",
                                        "PdfToWordConverter_AddSourceFile__SWIG_0(/in.pdf)",
                                        "PdfToWordConverter_ConvertTo(/tmp/facade-out, 1)",
                                        "delete_PdfToWordConverter()"}));
  }
  TestWideString secret(L"pw");
  EXPECT_TRUE(facade_->ConvertToPowerPoint(&source_, &output_, &secret, 1, nullptr));
  EXPECT_EQ(sdk_.TakeJournal()[3], "SolidConverterPdf_SetPassword(pw)");
}

TEST_F(FacadeTest, DefaultsAreLeftWhereTheCallerAsks) {
  // An encoding of -1 means leave the SDK's default, while 0 is a real value and is passed on.
  EXPECT_TRUE(facade_->ConvertToText(&source_, &output_, nullptr, -1, nullptr));
  std::vector<std::string> calls = sdk_.TakeJournal();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PdfToTextConverter_SetEncoding(0)"), 0);
  EXPECT_TRUE(facade_->ConvertToText(&source_, &output_, nullptr, 0, nullptr));
  calls = sdk_.TakeJournal();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PdfToTextConverter_SetEncoding(0)"), 1);

  for (int dpi : {0, -5, 300}) {
    EXPECT_TRUE(facade_->ConvertToImages(&source_, &output_, nullptr, 2, 1, dpi, nullptr));
    calls = sdk_.TakeJournal();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PdfToImageConverter_PageDPI_set(300)"), dpi == 300 ? 1 : 0);
  }

  EXPECT_TRUE(facade_->ConvertToExcel(&source_, &output_, nullptr, true, false, 2, true, 44, 46, nullptr));
  calls = sdk_.TakeJournal();
  // The two calls at either end are cut off, which leaves the settings alone to compare. With the
  // first flag true the output type is 1 and KeepNonTableContent is not set; with separator
  // detection on, 44 and 46 are not sent.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end() - 2),
            (std::vector<std::string>{"PdfToExcelConverter_OutputType_set(1)", "PdfToExcelConverter_SingleTable_set(2)",
                                      "PdfToExcelConverter_AutoDetectSeparators_set(1)"}));
  // The opposite flags: output type 0 brings KeepNonTableContent with it, and with detection off
  // both separators follow, 44 as the decimal one and 46 as the thousands one.
  EXPECT_TRUE(facade_->ConvertToExcel(&source_, &output_, nullptr, false, true, 2, false, 44, 46, nullptr));
  calls = sdk_.TakeJournal();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end() - 2),
            (std::vector<std::string>{"PdfToExcelConverter_OutputType_set(0)",
                                      "PdfToExcelConverter_KeepNonTableContent_set(1)",
                                      "PdfToExcelConverter_SingleTable_set(2)",
                                      "PdfToExcelConverter_AutoDetectSeparators_set(0)",
                                      "PdfToExcelConverter_DecimalSeparator_set(44)",
                                      "PdfToExcelConverter_ThousandsSeparator_set(46)"}));

  struct Images {
    bool first, second;
    int expected;
  };
  // Two flags fold into one SDK value. The first flag wins, so both set gives 1; the second alone
  // gives 2, and neither gives 0.
  for (Images c : {Images{true, true, 1}, Images{false, true, 2}, Images{false, false, 0}}) {
    EXPECT_TRUE(facade_->ConvertToHtmlFolder(&source_, &output_, nullptr, c.first, 1, c.second, 0, 0, nullptr));
    calls = sdk_.TakeJournal();
    EXPECT_EQ(calls[2], "PdfToHtmlConverter_Images_set(" + std::to_string(c.expected) + ")");
  }
}

TEST_F(FacadeTest, ProgressInPercentAndFinishes) {
  RecordingSdkProgress progress;
  // Three reports of position and maximum: 50 of 200 is 25 percent, while the maxima 0 and -1
  // allow no percentage, so those reports never reach the sink.
  sdk_.Script({L"a", L"b", L"c"}, {50, 5, 1}, {200, 0, -1});
  EXPECT_TRUE(facade_->ConvertToData(&source_, &output_, nullptr, 1, 1, true, 0, 0, -1, &progress));
  EXPECT_EQ(progress.positions, (std::vector<float>{25.0f}));
  progress.positions.clear();
  EXPECT_TRUE(facade_->ConvertToImages(&source_, &output_, nullptr, 2, 1, 0, &progress));
  EXPECT_EQ(progress.positions, (std::vector<float>{25.0f}));
  // No sink installs no handler.
  sdk_.TakeJournal();
  EXPECT_TRUE(facade_->ConvertToHtml(&source_, &output_, nullptr, true, 1, true, 0, 0, nullptr));
  std::vector<std::string> calls = sdk_.TakeJournal();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Converter_SetProgressHandler()"), 0);

  // A status other than 0 fails the conversion; it is put back so that the next failure comes from
  // the result count alone.
  sdk_.SetStatus(4);
  EXPECT_FALSE(facade_->ConvertToText(&source_, &output_, nullptr, -1, nullptr));
  sdk_.SetStatus(0);
  sdk_.SetResultCount(0);
  EXPECT_FALSE(facade_->ConvertToHtmlFolder(&source_, &output_, nullptr, false, 0, false, 0, 0, nullptr));
  sdk_.SetResultCount(1);
  // Here the SDK call itself raises an error. The facade turns it into false and still deletes the
  // converter.
  sdk_.FailOn("SolidFramework_Converters_PdfToTextConverter_AddSourceFile__SWIG_0", "unreadable");
  EXPECT_FALSE(facade_->ConvertToText(&source_, &output_, nullptr, -1, nullptr));
  EXPECT_EQ(sdk_.TakeJournal().back(), "delete_PdfToTextConverter()") << "released on every way out";
  EXPECT_FALSE(facade_->ConvertToText(nullptr, &output_, nullptr, -1, nullptr));
  EXPECT_FALSE(facade_->ConvertToText(&source_, nullptr, nullptr, -1, nullptr));
}

}  // namespace
