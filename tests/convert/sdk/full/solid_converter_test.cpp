// Engine mode 1 on the scripted conversion SDK: the factory's creation
// table, the SDK calls of every kind in order, page ranges, passwords,
// statuses, progress stages, cancel, SDK errors and the TIFF renaming.

#include "convert/solid_converters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "api/last_error.h"
#include "api/public/page_source.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/sdk/sdk_controls.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

using driver_test::RecordingProgress;
using driver_test::Unstaged;
using vantrel::testing::CorpusPath;
using vantrel::testing::RecordingErrorSink;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestWideString;
using vantrel::testing::WidePath;

// Runs the converters of the SDK engine against a scripted SDK that journals its calls, so the
// tests can check which calls are made, in which order and with which values. The fixture makes
// the converter factory anew for each test, and most tests then open a corpus file through a
// helper that attaches the error sink and empties the journal. From there a test arranges a
// status, result count, error or progress script, converts, and checks the return value, the codes
// in the sink, the journal and the files on disk. Taking the journal empties it, so where it is
// taken decides which calls a later check sees.
bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// Reads in binary so the bytes compare as stored. A file that cannot be opened gives an empty
// string.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class SolidConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdk_.Loaded());
    // The makers and the script are set before the library factory is created, so everything built
    // below starts from them.
    driver_test::UseMakers(driver_test::RecordingMakers());
    sdk_.Reset();
    library_ = driver_test::LibraryFactory();
    PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
    // The last error is cleared first, so the check for 0 below speaks for the creation of the
    // converter factory and nothing earlier.
    SetPdfLastError(0);
    factory_ = PdfRef<IConverterFactory>(objects->CreateConverterFactory(kConverterEngineSdk));
    ASSERT_TRUE(factory_);
    EXPECT_EQ(GetPdfLastError(), 0u);
    // Making the factory starts the SDK platform. Taking that entry here keeps it out of the
    // journals the tests compare.
    EXPECT_EQ(sdk_.TakeJournal(), (std::vector<std::string>{"Platform_Platform_Init(folder)"}));
  }

  // Takes over the pointer a factory method returns, attaches the sink, opens the file without a
  // password and drops the calls that opening made, so the caller's journal starts with its own
  // first step. A null converter is handed back as it is. The checks are EXPECT ones because
  // gtest's ASSERT macros need a function that returns void.
  template <class Converter>
  PdfRef<Converter> Opened(Converter* made, const std::string& pdf = CorpusPath("lo-report.pdf")) {
    PdfRef<Converter> converter(made);
    if (!converter) return converter;
    converter->SetErrorSink(&sink_);
    auto path = WidePath(pdf);
    EXPECT_EQ(converter->Open(&path, nullptr), 1u);
    sdk_.TakeJournal();
    return converter;
  }

  sdk_test::SdkControls sdk_;
  PdfRef<IPdfFactory> library_;
  PdfRef<IConverterFactory> factory_;
  // Converters are handed the address of this sink. They are locals of the tests, so they are gone
  // before the fixture and its sink are destroyed.
  RecordingErrorSink sink_;
};

TEST_F(SolidConverterTest, CreationCallsTheSdkInOrderPerKind) {
  using Creation = std::function<IPdfConverter*()>;
  struct Case {
    Creation create;
    std::vector<std::string> calls;
  };
  const std::string w = "PdfToWordConverter";
  // DOCX and RTF share one SDK converter and the same settings. XLSX and XLS share one too but
  // differ in output type, 1 against 0, and XLSX also preserves columns. The image converter has
  // no AutoRotate setting, and the PDF/A one gets no settings at all.
  const std::vector<Case> cases = {
      {[&] { return factory_->CreateDocxConverter(); },
       {"new_PdfToWordConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)", "PdfToWordConverter_DetectTiledPages_set(1)"}},
      {[&] { return factory_->CreateRtfConverter(); },
       {"new_PdfToWordConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)", "PdfToWordConverter_DetectTiledPages_set(1)"}},
      {[&] { return factory_->CreatePptxConverter(); },
       {"new_PdfToPowerPointConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)"}},
      {[&] { return factory_->CreateXlsxConverter(); },
       {"new_PdfToExcelConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)", "PdfToExcelConverter_PreserveColumnsInNonTableContent_set(1)",
        "PdfToExcelConverter_OutputType_set(1)"}},
      {[&] { return factory_->CreateXlsConverter(); },
       {"new_PdfToExcelConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)", "PdfToExcelConverter_OutputType_set(0)"}},
      {[&] { return factory_->CreateHtmlConverter(); },
       {"new_PdfToHtmlConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)", "PdfToHtmlConverter_DetectTiledPages_set(1)",
        "PdfToHtmlConverter_KeepLineBreaks_set(1)"}},
      {[&] { return factory_->CreateTextConverter(); },
       {"new_PdfToTextConverter()", "SolidConverterPdf_NoRepairing_set(0)",
        "PdfToOfficeDocumentConverter_AutoRotate_set(0)"}},
      {[&] { return factory_->CreateImageConverter(); },
       {"new_PdfToImageConverter()", "SolidConverterPdf_NoRepairing_set(0)"}},
      {[&] { return factory_->CreatePdfAConverter(); }, {"new_PdfToPdfAConverter()"}},
  };
  for (const Case& c : cases) {
    PdfRef<IPdfConverter> converter(c.create());
    ASSERT_TRUE(converter);
    // These converters do not offer the page source interface; the SDK reads the file itself.
    EXPECT_FALSE(converter->QueryInterface(kPdfPageSourceId, nullptr));
    EXPECT_EQ(sdk_.TakeJournal(), c.calls);
    // Dropping the last reference must delete the SDK object. Only the prefix is compared, since
    // the rest of the name differs by kind.
    converter.Reset();
    EXPECT_EQ(sdk_.TakeJournal().back().rfind("delete_", 0), 0u) << "the SDK converter goes with it";
  }
  EXPECT_EQ(factory_->GetEngineMode(), 1u);
  // The odd value is a marker: a missing EPUB converter is answered with null and leaves the last
  // error as it was, unlike the kinds below, which set kNotSupported.
  SetPdfLastError(0x1234);
  EXPECT_EQ(factory_->CreateEpubConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
  for (auto create : std::vector<Creation>{[&] { return factory_->CreatePptConverter(); },
                                           [&] { return factory_->CreatePagesConverter(); },
                                           [&] { return factory_->CreateReservedConverter19(); },
                                           [&] { return factory_->CreateHwpxConverter(); },
                                           [&] { return factory_->CreateHwpxPluginConverter(); }}) {
    // Cleared in each round, so a code left by the kind before cannot satisfy the check.
    SetPdfLastError(0);
    EXPECT_EQ(create(), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  }
  // An SDK error while the converter is made.
  sdk_.FailOn("new_SolidFramework_Converters_PdfToTextConverter", "no licence");
  // An SDK error during creation does not reach the caller: the factory gives null and leaves
  // kCreationFailed as the last error.
  EXPECT_EQ(factory_->CreateTextConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kCreationFailed);
}

TEST_F(SolidConverterTest, OpenSetsTheSourceAndThePasswordEveryTime) {
  PdfRef<IWordConverter> converter(factory_->CreateDocxConverter());
  converter->SetErrorSink(&sink_);
  sdk_.TakeJournal();
  auto enc = WidePath(CorpusPath("enc-rc4-128.pdf"));
  TestWideString user(L"user");
  EXPECT_EQ(converter->Open(&enc, &user), 1u);
  // Sources are cleared before the new one is added, so a converter that is opened again converts
  // one file and not the earlier ones with it.
  EXPECT_EQ(sdk_.TakeJournal(), (std::vector<std::string>{
                                    "Converter_ClearSourceFiles()",
                                    "PdfToWordConverter_AddSourceFile__SWIG_0(" + CorpusPath("enc-rc4-128.pdf") + ")",
                                    "SolidConverterPdf_SetPassword(user)"}));
  EXPECT_EQ(converter->GetPageCount(), 3);
  // A wrong password leaves the SDK's source alone.
  TestWideString wrong(L"wrong");
  // The password is tried before the SDK is touched, which is why the journal stays empty. The
  // failed open still drops the document that was open, so the page count goes from 3 to -1.
  EXPECT_EQ(converter->Open(&enc, &wrong), 4u);
  EXPECT_TRUE(sdk_.TakeJournal().empty());
  EXPECT_EQ(converter->GetPageCount(), -1);
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{15}));
  // A document without a password clears the one set before.
  auto plain = WidePath(CorpusPath("lo-report.pdf"));
  EXPECT_EQ(converter->Open(&plain, nullptr), 1u);
  // The call without an argument sets an empty password. Without it the SDK would go on using
  // "user" for a file that needs none.
  EXPECT_EQ(sdk_.TakeJournal().back(), "SolidConverterPdf_SetPassword()");
}

TEST_F(SolidConverterTest, PageRangesAreCutToTheDocumentAndSetEveryRun) {
  auto converter = Opened(factory_->CreateDocxConverter(), driver_test::PagesPdf(10));
  // Page numbers count from 1. In a document of 10 pages, 0 lies before the first and 99 after the
  // last, so the range that reaches the SDK is page 3 alone.
  const uint32_t pages[] = {0, 3, 99};
  EXPECT_TRUE(converter->SetPageList(pages, 3));
  auto output = WidePath(ScratchDir() + "/out.docx");
  // The list is given once but two conversions run: the range is built again for each, so the
  // second must begin with the same call.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(converter->Convert(&output, nullptr));
    std::vector<std::string> calls = sdk_.TakeJournal();
    EXPECT_EQ(calls.front(), "new_PageRange__SWIG_3(3)");
  }
  const uint32_t outside[] = {12, 15};
  EXPECT_TRUE(converter->SetPageList(outside, 2));
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  EXPECT_EQ(sdk_.TakeJournal().front(), "new_PageRange__SWIG_3(1,2,3,4,5,6,7,8,9,10)")
      << "nothing of the list is left: the whole document";
  // An empty list and a null list are both refused with code 1, and these are the two codes
  // checked at the end.
  EXPECT_FALSE(converter->SetPageList(pages, 0));
  EXPECT_FALSE(converter->SetPageList(nullptr, 2));
  // The largest 64-bit count is accepted and reports nothing. It cannot be the length of this
  // three-element array, so it must not be used to read from it.
  EXPECT_TRUE(converter->SetPageList(pages, static_cast<uint64_t>(-1)));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{1, 1}));
}

TEST_F(SolidConverterTest, StatusesAndResults) {
  auto converter = Opened(factory_->CreateXlsxConverter());
  std::string path = ScratchDir() + "/out.xlsx";
  auto output = WidePath(path);
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  std::vector<std::string> calls = sdk_.TakeJournal();
  // The SDK is given a path inside a staging folder; Unstaged turns it back into the output path
  // for the comparison. ConvertTo comes next to last because the results are fetched after it.
  EXPECT_EQ(Unstaged(calls.end()[-2]), "PdfToExcelConverter_ConvertTo(" + path + ", 1)");
  EXPECT_EQ(calls.back(), "Converter_GetResults()");
  EXPECT_TRUE(Exists(path));
  // Three ways to fail, one at a time: status 5, status 0 with no results, and an SDK error. The
  // first two report code 16, the error reports 30000 with the SDK's own text.
  sdk_.SetStatus(5);
  EXPECT_FALSE(converter->Convert(&output, nullptr));
  sdk_.SetStatus(0);
  sdk_.SetResultCount(0);
  EXPECT_FALSE(converter->Convert(&output, nullptr)) << "no result is no success";
  sdk_.SetResultCount(1);
  sdk_.FailOn("SolidFramework_Converters_PdfToExcelConverter_ConvertTo", "disk on fire");
  EXPECT_FALSE(converter->Convert(&output, nullptr));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{16, 16, 30000}));
  EXPECT_EQ(sink_.reports.back().text, L"disk on fire");
  // Null arguments disarm the scripted error, so the same converter can be tried again.
  sdk_.FailOn(nullptr, nullptr);
  EXPECT_TRUE(converter->Convert(&output, nullptr)) << "a failed conversion leaves the converter usable";
}

TEST_F(SolidConverterTest, ProgressStagesGiveTheWorkedExample) {
  auto converter = Opened(factory_->CreateDocxConverter());
  // Five reports over four stage names. Both reports of a give 0, b gives 1 and c gives 2,
  // whatever their own 30 and 40 of 100 say; d is the fourth stage, where 50 of 100 gives 51.
  sdk_.Script({L"a", L"a", L"b", L"c", L"d"}, {10, 20, 30, 40, 50}, {100, 100, 100, 100, 100});
  RecordingProgress progress;
  auto output = WidePath(ScratchDir() + "/progress.docx");
  EXPECT_TRUE(converter->Convert(&output, &progress));
  // The range of 0 to 100 is announced once, however many reports follow.
  EXPECT_EQ(progress.ranges, (std::vector<std::pair<float, float>>{{0.0f, 100.0f}}));
  EXPECT_EQ(progress.positions, (std::vector<float>{0, 0, 1, 2, 51}));
  // A second conversion goes on from the stages the first one left.
  progress.positions.clear();
  sdk_.Script({L"d"}, {50}, {100});
  EXPECT_TRUE(converter->Convert(&output, &progress));
  // The single report gives 51, the same value d had in the first run, because d still counts as
  // the fourth stage. If the stages started over, d would be the first and give 0.
  EXPECT_EQ(progress.positions, (std::vector<float>{51}));
}

TEST_F(SolidConverterTest, AFirstReportWithoutMaximumGivesZero) {
  auto converter = Opened(factory_->CreateTextConverter());
  sdk_.Script({L"start", L"start"}, {0, 0}, {0, 0});
  RecordingProgress progress;
  auto output = WidePath(ScratchDir() + "/zero.txt");
  EXPECT_TRUE(converter->Convert(&output, &progress));
  // The first report would divide 0 by 0 and gives 0; the second is the
  // second early stage, (2 - 1) / (2 - 1).
  EXPECT_EQ(progress.positions, (std::vector<float>{0, 100}));
  // The formula called directly with stage, position and maximum: the first stage with nothing to
  // divide by, and the fourth stage at half way, as in the worked example.
  EXPECT_FLOAT_EQ(SdkProgressPercent(1, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(SdkProgressPercent(4, 50, 100), 51.0f);
}

TEST_F(SolidConverterTest, TheHostsCancelStopsTheSdk) {
  auto converter = Opened(factory_->CreateTextConverter());
  sdk_.Script({L"a", L"b", L"c", L"d"}, {1, 2, 3, 4}, {4, 4, 4, 4});
  RecordingProgress progress;
  // The sink asks to stop at its second report. Of the four scripted reports two therefore arrive,
  // and the converter passes the request on to the SDK.
  progress.cancelAt = 2;
  auto output = WidePath(ScratchDir() + "/cancel.txt");
  EXPECT_FALSE(converter->Convert(&output, &progress));
  EXPECT_EQ(progress.positions.size(), 2u);
  std::vector<std::string> calls = sdk_.TakeJournal();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Converter_Cancel()"), calls.end());
  // A cancelled conversion is reported with the same code 16 as a failed status.
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{16}));
}

TEST_F(SolidConverterTest, OptionsGoToTheSdkAtOnce) {
  auto word = Opened(factory_->CreateDocxConverter());
  // Two calls leave one get in the journal, ahead of the first set: the SDK's value is read once
  // and not again for the second call.
  EXPECT_TRUE(word->SetConvertMarkupAnnotations(false));
  EXPECT_TRUE(word->SetConvertMarkupAnnotations(true));
  EXPECT_TRUE(word->SetRightToLeftSupport(true));
  // The SDK engine has no use for these two options. Both are refused with code 13 and leave no
  // entry in the journal below.
  EXPECT_FALSE(word->SetOcrParams(nullptr));
  EXPECT_FALSE(word->SetFlag(true));
  EXPECT_EQ(sdk_.TakeJournal(),
            (std::vector<std::string>{"PdfToWordConverter_MarkupAnnotConversionType_get()",
                                      "PdfToWordConverter_MarkupAnnotConversionType_set(1)",
                                      "PdfToWordConverter_MarkupAnnotConversionType_set(0)",
                                      "PdfToWordConverter_SupportRightToLeftWritingDirection_set(1)"}));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{13, 13}));

  auto slides = Opened(factory_->CreatePptxConverter());
  // The value is translated on its way: 1 from the caller becomes mode 2 in the SDK.
  EXPECT_TRUE(slides->SetEmbedFonts(1));
  EXPECT_EQ(sdk_.TakeJournal(), (std::vector<std::string>{"PdfToPowerPointConverter_EmbedFontsMode_set(2)"}));

  // Watermarks: an image, then none.
  TestWideString image(L"/tmp/mark.png");
  EXPECT_TRUE(word->SetWatermarkImage(&image));
  // Null takes the watermark away. No watermark object is made for that, so the journal shows a
  // single call with none.
  EXPECT_TRUE(word->SetWatermarkImage(nullptr));
  EXPECT_EQ(sdk_.TakeJournal(),
            (std::vector<std::string>{"new_Plumbing_ImageWatermark()",
                                      "Plumbing_ImageWatermark_SetPath(/tmp/mark.png)",
                                      "SolidConverterPdf_SetImageWatermark(/tmp/mark.png)",
                                      "SolidConverterPdf_SetImageWatermark(none)"}));
}

TEST_F(SolidConverterTest, HtmlFoldersGetIndexAppended) {
  auto html = Opened(factory_->CreateHtmlConverter());
  std::string folder = ScratchDir() + "/site";
  // With or without the closing slash the SDK must get the same path, with one separator before
  // index.html. The second round converts into the folder the first one filled and still leaves
  // one file there.
  for (const std::string& given : {folder, folder + "/"}) {
    auto path = WidePath(given);
    EXPECT_TRUE(html->ConvertToFolder(&path, nullptr));
    // ConvertTo is the last entry here, with no GetResults after it as there is when a single file
    // is written.
    EXPECT_EQ(Unstaged(sdk_.TakeJournal().back()), "PdfToHtmlConverter_ConvertTo(" + folder + "/index.html, 1)");
    EXPECT_EQ(driver_test::ListFolder(folder), (std::vector<std::string>{"index.html"}));
  }
}

// The SDK writes into a staged folder beside the output under the output's
// own name; only a whole conversion puts the file in place. A failed or
// cancelled one leaves no new file and no staging behind, and a file that
// was there keeps its bytes.
TEST_F(SolidConverterTest, FailedConversionsLeaveTheOutputAsItWas) {
  // One way of failing: the name goes into the trace, arrange sets up the SDK after its reset, and
  // cancelAt is the report at which the sink cancels, or -1 when the case has no sink.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int cancelAt;
  };
  const std::vector<Case> cases = {
      {"status", [&] { sdk_.SetStatus(5); }, -1},
      {"no result", [&] { sdk_.SetResultCount(0); }, -1},
      {"exception", [&] { sdk_.FailOn("SolidFramework_Converters_PdfToWordConverter_ConvertTo", "full"); }, -1},
      {"cancel", [&] { sdk_.Script({L"a", L"b", L"c"}, {1, 2, 3}, {3, 3, 3}); }, 1},
  };
  auto converter = Opened(factory_->CreateDocxConverter());
  for (const Case& c : cases) {
    for (bool existed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (existed ? ", over a file" : ""));
      // The reset clears what the case before arranged; otherwise a status of 5 would make the
      // later cases fail for the wrong reason.
      sdk_.Reset();
      c.arrange();
      const std::string folder = ScratchDir();
      const std::string output = folder + "/out.docx";
      // The stream is a temporary, destroyed at the end of the statement, so the old bytes are
      // written and the file is closed before the conversion starts.
      if (existed) std::ofstream(output, std::ios::binary) << "old bytes";
      RecordingProgress progress;
      progress.cancelAt = c.cancelAt;
      auto path = WidePath(output);
      EXPECT_FALSE(converter->Convert(&path, c.cancelAt >= 0 ? &progress : nullptr));
      // The whole folder is listed rather than the output looked up, so a staging folder left
      // behind would fail the check too.
      EXPECT_EQ(driver_test::ListFolder(folder), existed ? std::vector<std::string>{"out.docx"} : std::vector<std::string>{});
      if (existed) {
        EXPECT_EQ(Contents(output), "old bytes");
      }
    }
  }
  // A whole conversion replaces the old file.
  sdk_.Reset();
  const std::string folder = ScratchDir();
  const std::string output = folder + "/out.docx";
  std::ofstream(output, std::ios::binary) << "old bytes";
  auto path = WidePath(output);
  EXPECT_TRUE(converter->Convert(&path, nullptr));
  EXPECT_EQ(Contents(output), "converted\n");
  EXPECT_EQ(driver_test::ListFolder(folder), (std::vector<std::string>{"out.docx"}));
}

// Folders too: a failed HTML or page-image conversion makes no folder, and
// a read-only folder fails before the SDK runs.
TEST_F(SolidConverterTest, FailedFolderConversionsLeaveNoFolder) {
  auto html = Opened(factory_->CreateHtmlConverter());
  auto images = Opened(factory_->CreateImageConverter());
  const std::string parent = ScratchDir();
  auto site = WidePath(parent + "/site");
  auto pictures = WidePath(parent + "/pictures");
  // One failing status serves both converters. Neither target folder exists yet, so the parent
  // must still be empty afterwards.
  sdk_.SetStatus(5);
  EXPECT_FALSE(html->ConvertToFolder(&site, nullptr));
  EXPECT_FALSE(images->Convert(&pictures, nullptr));
  EXPECT_TRUE(driver_test::ListFolder(parent).empty());
  sdk_.SetStatus(0);
  EXPECT_TRUE(images->Convert(&pictures, nullptr));
  EXPECT_EQ(driver_test::ListFolder(parent + "/pictures"), (std::vector<std::string>{"PAGE3.TIF", "page1.tif", "page4.png", "sub"}));

  if (geteuid() == 0) return;  // root writes into read-only folders
  // Read and search permission without write: the folder can still be listed, but nothing can be
  // created in it.
  chmod(parent.c_str(), 0500);
  sdk_.TakeJournal();
  auto output = WidePath(parent + "/out.txt");
  PdfRef<ITextConverter> text = Opened(factory_->CreateTextConverter());
  // Opening adds the source in the SDK. The journal is emptied after that, so an entry found below
  // could only come from Convert.
  sdk_.TakeJournal();
  EXPECT_FALSE(text->Convert(&output, nullptr));
  EXPECT_TRUE(sdk_.TakeJournal().empty());
  // Write permission is given back, since entries of a folder cannot be removed without it.
  chmod(parent.c_str(), 0700);
  EXPECT_EQ(driver_test::ListFolder(parent), (std::vector<std::string>{"pictures"}));
}

TEST_F(SolidConverterTest, ImagesNeedATypeForTheirResolutionAndTiffIsRenamed) {
  auto images = Opened(factory_->CreateImageConverter());
  // The resolution depends on the conversion type: it is refused before a type is set and with
  // type 0, and accepted with type 1. Even then 2 is refused while 300 passes. The three refusals
  // report code 1.
  EXPECT_FALSE(images->SetPageDpi(300));
  EXPECT_TRUE(images->SetConversionType(0));
  EXPECT_FALSE(images->SetPageDpi(300));
  EXPECT_TRUE(images->SetConversionType(1));
  EXPECT_FALSE(images->SetPageDpi(2));
  EXPECT_TRUE(images->SetPageDpi(300));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{1, 1, 1}));
  // The same scripted files come out of both formats. Format 4 renames .tif to .tiff, in the
  // subfolder as well, while format 3 keeps the names. The ending is matched by case, so PAGE3.TIF
  // stays as it is, and so does the PNG.
  for (int type : {4, 3}) {
    std::string folder = ScratchDir() + "/images";
    EXPECT_TRUE(images->SetImageFormat(type, 0));
    auto path = WidePath(folder);
    EXPECT_TRUE(images->Convert(&path, nullptr));
    if (type == 4) {
      EXPECT_EQ(driver_test::ListFolder(folder),
                (std::vector<std::string>{"PAGE3.TIF", "page1.tiff", "page4.png", "sub"}));
      EXPECT_EQ(driver_test::ListFolder(folder + "/sub"), (std::vector<std::string>{"page2.tiff"}));
    } else {
      EXPECT_EQ(driver_test::ListFolder(folder),
                (std::vector<std::string>{"PAGE3.TIF", "page1.tif", "page4.png", "sub"}));
    }
  }
}

TEST_F(SolidConverterTest, PdfAConversions) {
  PdfRef<IPdfAConverter> pdfa(factory_->CreatePdfAConverter());
  pdfa->SetErrorSink(&sink_);
  auto enc = WidePath(CorpusPath("enc-rc4-128.pdf"));
  TestWideString user(L"user");
  // The PDF/A converter answers 3 and reports code 3 for this encrypted file, even with the right
  // password. The file is open all the same: its pages are counted and the source has reached the
  // SDK.
  EXPECT_EQ(pdfa->Open(&enc, &user), 3u);
  EXPECT_EQ(pdfa->GetPageCount(), 3);
  std::vector<std::string> calls = sdk_.TakeJournal();
  EXPECT_EQ(calls.back(), "PdfToPdfAConverter_AddSourceFile__SWIG_0(" + CorpusPath("enc-rc4-128.pdf") + ")");
  auto output = WidePath(ScratchDir() + "/a.pdf");
  // For PDF/A status 20 counts as success, while status 3 fails with code 16.
  sdk_.SetStatus(20);
  EXPECT_TRUE(pdfa->Convert(&output, nullptr));
  sdk_.SetStatus(3);
  EXPECT_FALSE(pdfa->Convert(&output, nullptr));
  const uint32_t one = 1;
  // Page lists and watermarks are refused with code 13 each, even when the watermark is null,
  // which the Word converter accepts.
  EXPECT_FALSE(pdfa->SetPageList(&one, 1));
  EXPECT_FALSE(pdfa->SetWatermarkImage(nullptr));
  EXPECT_TRUE(pdfa->SetValidationMode(2));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{3, 16, 13, 13}));
}

TEST_F(SolidConverterTest, DamagedFilesReportTheirLoadCodesAndLeaveTheSdkAlone) {
  // One converter opens all these files in turn, so the page count of -1 after a failure also
  // shows that nothing is kept from a file that opened before it.
  PdfRef<ITextConverter> converter(factory_->CreateTextConverter());
  converter->SetErrorSink(&sink_);
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0 && name.rfind("enc-", 0) != 0) continue;
    SCOPED_TRACE(name);
    sink_.reports.clear();
    sdk_.TakeJournal();
    auto path = WidePath(CorpusPath(name));
    TestWideString wrong(L"wrong");
    ::testing::internal::CaptureStderr();
    uint32_t result = converter->Open(&path, &wrong);
    ::testing::internal::GetCapturedStderr();
    std::vector<std::string> calls = sdk_.TakeJournal();
    // Some of these files open in spite of the wrong password, and then the SDK gets its three
    // calls.
    if (result == 1) {
      EXPECT_EQ(calls.size(), 3u) << "clear, add, password";
      continue;
    }
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(sink_.reports.size(), 1u);
    // Result 2 is reported as code 4. The other failures must report 15, the code that a wrong
    // password gives.
    EXPECT_EQ(sink_.reports[0].code, result == 2 ? 4u : 15u);
    EXPECT_EQ(converter->GetPageCount(), -1);
  }
}

}  // namespace
