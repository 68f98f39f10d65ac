// The default engine's converters and their conversion tasks over real
// documents, the real page source on a recording layout core and a
// recording writer: page loops and percentages, console lines, the failure
// table with its double reports, cancellation, image names, options and the
// temporary folders.

#include "convert/default_converters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "fonts/installed_font_catalog.h"
#include "ocr/engine/ocr_params_object.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

using driver_test::Journal;
using driver_test::JournalOf;
using driver_test::RecordingProgress;
using vantrel::testing::CorpusPath;
using vantrel::testing::RecordingErrorSink;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestWideString;
using vantrel::testing::WidePath;

// The layout-context calls of the journal without the context's name.
std::vector<std::string> ContextCalls() {
  std::vector<std::string> calls;
  for (const std::string& entry : JournalOf("context#")) calls.push_back(entry.substr(entry.find('.') + 1));
  return calls;
}

class DefaultConverterTest : public ::testing::Test {
 protected:
  // The journal is that of one layout context: the pages are laid out on
  // the task's own thread (the threaded runs are tested on their own).
  void SetUp() override {
    const char* threads = std::getenv("VANTREL_THREADS");
    hadThreads_ = threads != nullptr;
    savedThreads_ = threads ? threads : "";
    setenv("VANTREL_THREADS", "1", 1);
    driver_test::UseMakers(driver_test::RecordingMakers());
    library_ = driver_test::LibraryFactory();
    PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
    converters_ = PdfRef<IConverterFactory>(objects->CreateConverterFactory(kConverterEngineDefault));
    ASSERT_TRUE(converters_);
  }

  // A converter of the factory with the test's sink, opened on `pdf`.
  template <class Converter>
  PdfRef<Converter> Opened(Converter* made, const std::string& pdf, const std::wstring& password = L"") {
    PdfRef<Converter> converter(made);
    EXPECT_TRUE(converter);
    if (!converter) return converter;
    converter->SetErrorSink(&sink_);
    auto path = WidePath(pdf);
    TestWideString pw(password);
    EXPECT_EQ(converter->Open(&path, &pw), 1u);
    return converter;
  }

  void TearDown() override {
    if (hadThreads_) {
      setenv("VANTREL_THREADS", savedThreads_.c_str(), 1);
    } else {
      unsetenv("VANTREL_THREADS");
    }
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<IConverterFactory> converters_;
  RecordingErrorSink sink_;
  bool hadThreads_ = false;
  std::string savedThreads_;
};

TEST_F(DefaultConverterTest, APageListIsFilteredAndDuplicatesAreConvertedAgain) {
  auto converter = Opened(converters_->CreateTextConverter(), CorpusPath("rl-links-outline.pdf"));
  ASSERT_TRUE(converter);
  EXPECT_EQ(converter->GetPageCount(), 5);
  const uint32_t pages[] = {3, 0, 7, 3};
  ASSERT_TRUE(converter->SetPageList(pages, 4));
  RecordingProgress progress;
  std::string path = ScratchDir() + "/out.txt";
  auto output = WidePath(path);
  Journal().clear();
  EXPECT_TRUE(converter->Convert(&output, &progress));
  EXPECT_EQ(JournalOf("load("), (std::vector<std::string>{"load(2, context#1)", "load(2, context#1)"}));
  EXPECT_EQ(progress.positions, (std::vector<float>{25.0f, 50.0f, 75.0f, 100.0f}));
  EXPECT_EQ(progress.ranges, (std::vector<std::pair<float, float>>{{0.0f, 100.0f}}));
  EXPECT_EQ(JournalOf("writer.WritePage").size(), 2u);
  EXPECT_TRUE(sink_.reports.empty());
  EXPECT_EQ(vantrel::testing::ReadFileBytes(path).size(), 5u) << "the writer's bytes";
}

TEST_F(DefaultConverterTest, WithoutProgressEachStepPrintsOneLine) {
  auto converter = Opened(converters_->CreateTextConverter(), CorpusPath("rl-tables.pdf"));
  ASSERT_TRUE(converter);
  auto output = WidePath(ScratchDir() + "/two.txt");
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "read document page 1 done.\nwrite document page 1 done.\n"
            "read document page 2 done.\nwrite document page 2 done.\n");
}

TEST_F(DefaultConverterTest, PercentagesKeepOneDecimalCutTowardZero) {
  EXPECT_FLOAT_EQ(ConvertProgressPercent(1, 6), 16.6f);
  EXPECT_FLOAT_EQ(ConvertProgressPercent(3, 8), 37.5f);
  EXPECT_FLOAT_EQ(ConvertProgressPercent(2, 3), 66.6f);
  EXPECT_FLOAT_EQ(ConvertProgressPercent(4, 4), 100.0f);
}

TEST_F(DefaultConverterTest, CancellingAtTheFirstStepSavesWhatThereIs) {
  auto converter = Opened(converters_->CreateTextConverter(), CorpusPath("rl-tables.pdf"));
  ASSERT_TRUE(converter);
  RecordingProgress progress;
  progress.cancelAt = 1;
  auto output = WidePath(ScratchDir() + "/cancel.txt");
  Journal().clear();
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(converter->Convert(&output, &progress));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "cancel\n");
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{6, 16, 16}));
  EXPECT_EQ(JournalOf("load(").size(), 1u) << "the first page is laid out";
  EXPECT_TRUE(JournalOf("writer.WritePage").empty());
  EXPECT_EQ(JournalOf("writer.Save").size(), 1u);
}

// One failing step and the codes that reach the sink, converter and task
// alike.
struct FailureCase {
  const char* name;
  std::function<void()> script;
  std::vector<uint32_t> codes;
};

TEST_F(DefaultConverterTest, FailedStepsReportTheirCodeThenSixteenTwice) {
  const std::vector<FailureCase> cases = {
      {"output not started", [] { driver_test::Writer().outputFails = true; }, {10005, 16}},
      {"page not laid out", [] { driver_test::Layout().failingPages = {1}; }, {10006, 16, 16}},
      {"layout throws", [] { driver_test::Layout().throwingPages = {0}; }, {10006, 16, 16}},
      {"writer refuses", [] { driver_test::Writer().failWriteAt = 2; }, {10007, 16, 16}},
      {"writer throws", [] { driver_test::Writer().throwWriteAt = 1; }, {10007, 16, 16}},
      {"save fails", [] { driver_test::Writer().saveFails = true; }, {16, 16}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    driver_test::UseMakers(driver_test::RecordingMakers());
    c.script();
    RecordingErrorSink sink;
    PdfRef<ITextConverter> converter(converters_->CreateTextConverter());
    ASSERT_TRUE(converter);
    converter->SetErrorSink(&sink);
    auto input = WidePath(CorpusPath("rl-tables.pdf"));
    ASSERT_EQ(converter->Open(&input, nullptr), 1u);
    auto output = WidePath(ScratchDir() + "/failed.txt");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(converter->Convert(&output, nullptr));
    std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(sink.Codes(), c.codes);
    bool convertedPages = c.codes.front() != 10005;
    EXPECT_EQ(JournalOf("writer.Save").size(), convertedPages ? 1u : 0u);
    if (c.codes.front() == 10006) {
      EXPECT_NE(console.find("read document page failed.\n"), std::string::npos);
    }
    if (c.codes.front() == 10007) {
      EXPECT_NE(console.find("write document page "), std::string::npos);
    }
  }
}

TEST_F(DefaultConverterTest, LoadFailuresAndBadArgumentsReachTheSinkTwice) {
  struct Case {
    std::string file;
    std::wstring password;
    uint32_t result;
    std::vector<uint32_t> codes;
  };
  const std::vector<Case> cases = {
      {ScratchDir() + "/missing.pdf", L"", 0, {2, 2}},
      {CorpusPath("dmg-empty.pdf"), L"", 2, {4, 4}},
      {CorpusPath("dmg-not-a-pdf.pdf"), L"", 2, {4, 4}},
      {CorpusPath("enc-aes-128.pdf"), L"", 4, {15, 15}},
      {CorpusPath("enc-rc4-40.pdf"), L"wrong", 4, {15, 15}},
      {CorpusPath("enc-rc4-128.pdf"), L"user", 1, {}},
      {CorpusPath("enc-aes-256-owneronly.pdf"), L"", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecordingErrorSink sink;
    PdfRef<IWordConverter> converter(converters_->CreateDocxConverter());
    ASSERT_TRUE(converter);
    converter->SetErrorSink(&sink);
    auto path = WidePath(c.file);
    TestWideString password(c.password);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(converter->Open(&path, &password), c.result);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sink.Codes(), c.codes);
    EXPECT_EQ(converter->GetPageCount(), c.result == 1 ? 3 : -1);
  }

  RecordingErrorSink sink;
  PdfRef<IWordConverter> converter(converters_->CreateDocxConverter());
  converter->SetErrorSink(&sink);
  EXPECT_EQ(converter->Open(nullptr, nullptr), 0u);
  EXPECT_FALSE(converter->SetPageList(nullptr, 3));
  const uint32_t one = 1;
  EXPECT_FALSE(converter->SetPageList(&one, 0));
  std::string never = ScratchDir() + "/never.docx";
  auto output = WidePath(never);
  // Never opened: nothing to convert, and no output file.
  EXPECT_FALSE(converter->Convert(&output, nullptr));
  EXPECT_FALSE(converter->Convert(nullptr, nullptr));
  EXPECT_EQ(sink.Codes(), (std::vector<uint32_t>{2, 1, 1, 1, 1, 11, 16, 1, 16}));
  EXPECT_TRUE(driver_test::ListFolder(never.substr(0, never.rfind('/'))).empty());
}

TEST_F(DefaultConverterTest, AHostilePageListIsCutToTheDocument) {
  auto converter = Opened(converters_->CreateTextConverter(), CorpusPath("rl-tables.pdf"));
  ASSERT_TRUE(converter);
  std::vector<uint32_t> pages(1000000);
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<uint32_t>(i * 7919u);
  ASSERT_TRUE(converter->SetPageList(pages.data(), pages.size()));
  auto output = WidePath(ScratchDir() + "/hostile.txt");
  RecordingProgress progress;
  EXPECT_TRUE(converter->Convert(&output, &progress));
  // Of every multiple of 7919 only 0 is a page number below 3, and 0 is none.
  EXPECT_EQ(JournalOf("load(").size(), 2u) << "an empty filtered list converts every page";
  EXPECT_FALSE(converter->SetPageList(pages.data(), uint64_t{1} << 40));
}

TEST_F(DefaultConverterTest, ImageNamesArePaddedToThePageAndImageCounts) {
  struct Case {
    int pages;
    uint32_t images;
    int32_t format;
    std::vector<std::string> names;
  };
  std::vector<Case> cases = {
      {9, 1, 3, {}}, {10, 1, 3, {}}, {2, 3, 4, {"page1_1.tiff", "page1_2.tiff", "page1_3.tiff",
                                                "page2_1.tiff", "page2_2.tiff", "page2_3.tiff"}},
      {1, 1, 9, {"page1_1.jpg"}}, {1, 2, 5, {"page1_1.gif", "page1_2.gif"}}, {1, 1, 1, {"page1_1.bmp"}},
      {1, 10, 3, {"page1_01.png", "page1_02.png", "page1_03.png", "page1_04.png", "page1_05.png",
                  "page1_06.png", "page1_07.png", "page1_08.png", "page1_09.png", "page1_10.png"}},
  };
  for (int page = 1; page <= 9; ++page) cases[0].names.push_back("page" + std::to_string(page) + "_1.png");
  for (int page = 1; page <= 10; ++page)
    cases[1].names.push_back(std::string("page") + (page < 10 ? "0" : "") + std::to_string(page) + "_1.png");
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    driver_test::UseMakers(driver_test::RecordingMakers());
    driver_test::Layout().imagesPerPage = c.images;
    PdfRef<IImageConverter> converter(converters_->CreateImageConverter());
    ASSERT_TRUE(converter);
    auto input = WidePath(driver_test::PagesPdf(c.pages));
    ASSERT_EQ(converter->Open(&input, nullptr), 1u);
    EXPECT_TRUE(converter->SetImageFormat(c.format, 0));
    // The output folder is made when it is missing.
    std::string folder = ScratchDir() + "/images" + std::to_string(++run);
    auto output = WidePath(folder);
    EXPECT_TRUE(converter->Convert(&output, nullptr));
    EXPECT_EQ(driver_test::ListFolder(folder), c.names);
  }
}

TEST_F(DefaultConverterTest, PageImageOptionsReachThePageSource) {
  auto converter = Opened(converters_->CreateImageConverter(), CorpusPath("rl-tables.pdf"));
  ASSERT_TRUE(converter);
  Journal().clear();
  EXPECT_TRUE(converter->SetConversionType(1));
  EXPECT_TRUE(converter->SetPageDpi(150));
  EXPECT_TRUE(converter->SetConversionType(0));
  EXPECT_EQ(ContextCalls(),
            (std::vector<std::string>{"SetLayoutEnabled(0)", "SetResolution(150)", "SetLayoutEnabled(1)"}));
  EXPECT_FALSE(converter->SetWatermarkImage(nullptr));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{13}));
}

TEST_F(DefaultConverterTest, TheDocumentInformationReachesTheWriterInOrder) {
  auto converter = Opened(converters_->CreateRtfConverter(), CorpusPath("lo-report.pdf"));
  ASSERT_TRUE(converter);
  Journal().clear();
  auto output = WidePath(ScratchDir() + "/info.rtf");
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  std::vector<std::string> setters = JournalOf("writer.Set");
  ASSERT_EQ(setters.size(), 9u);
  const char* order[] = {"SetTitle", "SetAuthor", "SetSubject", "SetKeywords", "SetCreator",
                         "SetProducer", "SetCreationDate", "SetModDate", "SetOutputStream"};
  for (size_t i = 0; i < setters.size(); ++i) EXPECT_EQ(setters[i].rfind(std::string("writer.") + order[i], 0), 0u);
  EXPECT_NE(setters[5].find("LibreOffice"), std::string::npos);
  EXPECT_EQ(setters[6].rfind("writer.SetCreationDate(D:", 0), 0u);
}

TEST_F(DefaultConverterTest, FormatOptions) {
  auto docx = Opened(converters_->CreateDocxConverter(), CorpusPath("rl-tables.pdf"));
  EXPECT_FALSE(docx->SetDetectLists(true));
  EXPECT_FALSE(docx->SetReconstructionMode(1));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{13, 13}));
  sink_.reports.clear();

  auto xlsx = Opened(converters_->CreateXlsxConverter(), CorpusPath("rl-tables.pdf"));
  Journal().clear();
  EXPECT_FALSE(xlsx->SetSingleTable(3));
  EXPECT_TRUE(xlsx->SetSingleTable(2));
  EXPECT_TRUE(xlsx->SetSingleTable(1));
  EXPECT_EQ(JournalOf("writer.SetSheetMode"),
            (std::vector<std::string>{"writer.SetSheetMode(0)", "writer.SetSheetMode(1)"}));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{1}));
  sink_.reports.clear();

  // The HTML converter converts only into a folder.
  auto html = Opened(converters_->CreateHtmlConverter(), CorpusPath("rl-tables.pdf"));
  auto folder = WidePath(ScratchDir() + "/html");
  Journal().clear();
  EXPECT_FALSE(html->Convert(&folder, nullptr));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{13}));
  EXPECT_TRUE(JournalOf("writer.").empty());
  EXPECT_TRUE(html->ConvertToFolder(&folder, nullptr));
  EXPECT_EQ(JournalOf("writer.Open").size(), 1u) << "the HTML writer opens the output path itself";
  sink_.reports.clear();

  // SetFlag(true) drops each page's raster images after layout.
  auto images = Opened(converters_->CreateEpubConverter(), CorpusPath("rl-tables.pdf"));
  Journal().clear();
  EXPECT_TRUE(images->SetFlag(true));
  EXPECT_EQ(ContextCalls(), (std::vector<std::string>{"SetKeepRasters(0)"}));
  TestWideString title(L"Book");
  EXPECT_TRUE(images->SetTitle(&title));
  EXPECT_EQ(JournalOf("writer.SetTitle"), (std::vector<std::string>{"writer.SetTitle(Book)"}));
  auto cover = WidePath(CorpusPath("rl-images.pdf"));
  EXPECT_TRUE(images->AddImage(&cover, 1));
  EXPECT_EQ(JournalOf("writer.SetCoverImage"), (std::vector<std::string>{"writer.SetCoverImage(21027, 1)"}));
  auto missing = WidePath(ScratchDir() + "/no-cover.png");
  EXPECT_FALSE(images->AddImage(&missing, 0));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{11}));
}

TEST_F(DefaultConverterTest, ATextTaskOnThreadsBuildsTheFontCatalogueAheadAndEndsTheBuildWithItself) {
  CInstalledFontCatalog* catalogue = CInstalledFontCatalog::Get(true);
  // Page images name no fonts: no build starts.
  catalogue->Release();
  {
    auto converter = Opened(converters_->CreateImageConverter(), CorpusPath("rl-tables.pdf"));
  }
  EXPECT_TRUE(catalogue->IsEmpty());
  // On one thread the text task's first page builds it: its open starts
  // nothing.
  {
    PdfRef<ITextConverter> converter(converters_->CreateTextConverter());
    ASSERT_TRUE(converter);
    converter->SetErrorSink(&sink_);
    auto path = WidePath(CorpusPath("rl-tables.pdf"));
    TestWideString pw(L"");
    converter->Open(&path, &pw);
  }
  EXPECT_TRUE(catalogue->IsEmpty());
  // With a second thread a text task's open starts the build, even when
  // the file does not open, and the released task leaves no build running
  // (a build still running while the process exits reaches destroyed
  // statics). The fixture puts the thread count back.
  setenv("VANTREL_THREADS", "2", 1);
  for (const std::string& pdf : {CorpusPath("rl-tables.pdf"), ScratchDir() + "/no-such-file.pdf"}) {
    SCOPED_TRACE(pdf);
    catalogue->Release();
    {
      PdfRef<ITextConverter> converter(converters_->CreateTextConverter());
      ASSERT_TRUE(converter);
      converter->SetErrorSink(&sink_);
      auto path = WidePath(pdf);
      TestWideString pw(L"");
      converter->Open(&path, &pw);
    }
    EXPECT_FALSE(catalogue->IsEmpty());
  }
}

TEST_F(DefaultConverterTest, AnOcrParameterObjectIsHandedOnAtEveryConvert) {
  auto converter = Opened(converters_->CreateTextConverter(), CorpusPath("rl-tables.pdf"));
  PdfRef<COcrParamsObject> params(new COcrParamsObject());
  EXPECT_TRUE(converter->SetOcrParams(params.Get()));
  auto output = WidePath(ScratchDir() + "/ocr.txt");
  for (int run = 0; run < 2; ++run) {
    Journal().clear();
    EXPECT_TRUE(converter->Convert(&output, nullptr));
    EXPECT_EQ(ContextCalls(), (std::vector<std::string>{"SetOcrObject(object)", "SetOcrEnabled(1)",
                                                        "SetOcrParams(params)"}));
  }
}

TEST_F(DefaultConverterTest, CreationAnswersAndTheEngineMode) {
  EXPECT_EQ(converters_->GetEngineMode(), 0u);
  SetPdfLastError(0);
  EXPECT_EQ(converters_->CreatePdfAConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  EXPECT_EQ(converters_->CreateReservedConverter20(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  // The iterator codes go through the driver, with or without a writer.
  for (IWordConverter* converter : {converters_->CreateHwpxConverter(), converters_->CreateHwpxPluginConverter()}) {
    ASSERT_NE(converter, nullptr);
    converter->Release();
  }

  // Without a writer for the code the converter does not become ready.
  DocumentObjectMakers withoutPpt = BuiltInDocumentObjectMakers();
  withoutPpt.objects[kDocumentObjectPpt] = nullptr;
  driver_test::UseMakers(withoutPpt);
  EXPECT_EQ(converters_->CreatePptConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kCreationFailed);
  PdfRef<IWordConverter> docx(converters_->CreateDocxConverter());
  EXPECT_TRUE(docx) << "the built-in makers have the Word writer";
}

TEST_F(DefaultConverterTest, TemporaryFoldersGoWithTheConverter) {
  std::string tmp = ScratchDir() + "/tmpdir";
  ASSERT_EQ(system(("mkdir -p " + tmp).c_str()), 0);
  const char* previous = std::getenv("TMPDIR");
  std::string saved = previous ? previous : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  for (int cancelAt : {0, 1}) {
    for (bool failPage : {false, true}) {
      driver_test::UseMakers(driver_test::RecordingMakers());
      if (failPage) driver_test::Layout().failingPages = {0};
      {
        auto converter = Opened(converters_->CreateTextConverter(), CorpusPath("rl-tables.pdf"));
        // The work folder and the output folder, and on several threads
        // perhaps the output folder the construction opened, still being
        // removed beside the load.
        const size_t folders = driver_test::ListFolder(tmp).size();
        EXPECT_GE(folders, 2u) << "the work folder and the output folder";
        EXPECT_LE(folders, 3u);
        RecordingProgress progress;
        progress.cancelAt = cancelAt;
        auto output = WidePath(ScratchDir() + "/tmp.txt");
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(converter->Convert(&output, &progress), cancelAt == 0 && !failPage);
        ::testing::internal::GetCapturedStdout();
      }
      EXPECT_TRUE(driver_test::ListFolder(tmp).empty());
    }
  }
  if (previous) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
}

}  // namespace
