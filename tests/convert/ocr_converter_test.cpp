// Engine mode 2 on the scripted OCR engine: the factory's creation table,
// what the converters hand to the OCR layer (kind, export settings, page
// indices, password), progress, cancel, engine failures and exceptions.

#include "convert/ocr_converters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <sys/stat.h>

#include "api/last_error.h"
#include "api/public/page_source.h"
#include "convert/pdf_page_source.h"
#include "api/public/pdf_document.h"
#include "ocr/engine/ocr_params_object.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"
#include "platform/ocr/ocr_settings.h"
#include "tests/support/ocr_double/ocr_double.h"
#include "tests/support/test_paths.h"

namespace {

using driver_test::RecordingProgress;

// Journal lines with the staging folders put back as the outputs.
std::vector<std::string> Unstaged(std::vector<std::string> lines) {
  for (std::string& line : lines) line = driver_test::Unstaged(line);
  return lines;
}
using ocr_double::Lines;
using ocr_double::ScriptedOcrEngine;
using vantrel::testing::CorpusPath;
using vantrel::testing::RecordingErrorSink;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestWideString;
using vantrel::testing::WidePath;

// Sets up a mode 2 factory on a scripted engine, which keeps a journal of its calls and fails or
// throws on demand. Each test gets its own engine, so scripted failures do not carry over from
// test to test.
class OcrConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The makers are chosen before the object factory is created. The last test relies on the same
    // order when it swaps in the built-in makers and creates a second factory.
    driver_test::UseMakers(driver_test::RecordingMakers());
    library_ = driver_test::LibraryFactory();
    PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
    factory_ = PdfRef<IConverterFactory>(objects->CreateConverterFactory(kConverterEngineOcr));
    ASSERT_TRUE(factory_);
    // Gives the corpus document three pages for the engine, so page 5 in the page list test lies
    // past its end.
    engine_.pageCounts[CorpusPath("lo-report.pdf")] = 3;
    params_ = PdfRef<COcrParamsObject>(CreateOcrParamsObject());
    ASSERT_TRUE(params_);
    out_ = ScratchDir();
  }
  void TearDown() override {
    // The parameters hold engine objects, so they are released before the count. Converters are
    // locals of the test body and are gone by now; one that leaked a reference would show up in
    // live.
    params_.Reset();
    EXPECT_EQ(engine_.live, 0) << "every engine object is released";
    // The one reference left is the engine's own; a higher count means that someone still holds
    // it.
    EXPECT_EQ(engine_.refs, 1);
  }

  // A converter with the sink, the OCR parameters and `pdf` opened.
  template <class Converter>
  PdfRef<Converter> Ready(Converter* made, const std::string& pdf = CorpusPath("lo-report.pdf"),
                          const std::wstring& password = L"") {
    PdfRef<Converter> converter(made);
    // A factory that refuses gives null, which is passed on for the caller's ASSERT_TRUE to catch.
    if (!converter) return converter;
    // The sink goes in first, so a refusal by either of the next two steps is recorded.
    converter->SetErrorSink(&sink_);
    EXPECT_TRUE(converter->SetOcrParams(params_.Get()));
    auto path = WidePath(pdf);
    TestWideString pw(password);
    // Open answers 1 for success and 0 for failure, as the missing file in StateErrors shows.
    EXPECT_EQ(converter->Open(&path, &pw), 1u);
    return converter;
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<IConverterFactory> factory_;
  ScriptedOcrEngine engine_;
  // Declared after engine_ and before params_: the engine is in place before SetUp creates the
  // parameters, and the scope ends before the engine is destroyed.
  ocr_double::ScopedEngine scoped_{&engine_};
  PdfRef<COcrParamsObject> params_;
  // Converters keep using this sink, so it has to outlive them; as a fixture member it outlasts
  // the locals of every test body.
  RecordingErrorSink sink_;
  std::string out_;
};

TEST_F(OcrConverterTest, CreationTable) {
  EXPECT_EQ(factory_->GetEngineMode(), 2u);
  // A planted value. The doc and image creators return null and leave it as it is, unlike the
  // refused ones below, which set kNotSupported.
  SetPdfLastError(0x1234);
  EXPECT_EQ(factory_->CreateDocConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
  EXPECT_EQ(factory_->CreateImageConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
  using Creation = std::function<IPdfConverter*()>;
  const std::vector<Creation> refused = {
      [&] { return factory_->CreatePptConverter(); },         [&] { return factory_->CreateEpubConverter(); },
      [&] { return factory_->CreatePagesConverter(); },       [&] { return factory_->CreateReservedConverter19(); },
      [&] { return factory_->CreateReservedConverter20(); },  [&] { return factory_->CreateReservedConverter21(); },
      [&] { return factory_->CreatePdfAConverter(); },        [&] { return factory_->CreateHwpxConverter(); },
      [&] { return factory_->CreateHwpxPluginConverter(); },
  };
  for (const Creation& create : refused) {
    // Cleared before each call, so every creator has to set the code itself and cannot pass on its
    // predecessor's.
    SetPdfLastError(0);
    EXPECT_EQ(create(), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  }
  const std::vector<Creation> made = {
      [&] { return factory_->CreateDocxConverter(); }, [&] { return factory_->CreatePptxConverter(); },
      [&] { return factory_->CreateXlsxConverter(); }, [&] { return factory_->CreateXlsConverter(); },
      [&] { return factory_->CreateHtmlConverter(); }, [&] { return factory_->CreateTextConverter(); },
      [&] { return factory_->CreateDataConverter(); }, [&] { return factory_->CreateRtfConverter(); },
  };
  for (const Creation& create : made) {
    PdfRef<IPdfConverter> converter(create());
    ASSERT_TRUE(converter);
    // No document is open yet, and that reads as -1 rather than 0 pages.
    EXPECT_EQ(converter->GetPageCount(), -1);
    // Converters of this mode do not offer the page source interface, so the query is refused.
    EXPECT_FALSE(converter->QueryInterface(kPdfPageSourceId, nullptr));
  }
}

TEST_F(OcrConverterTest, KindsAndExportSettingsReachTheEngine) {
  // One row for each kind: create makes the converter, options sets it up, and exported is the end
  // of the Export line expected in the journal.
  struct Case {
    std::function<IPdfDocumentConverter*()> create;
    // Takes the common interface so that one type fits every row. The static_casts inside are
    // valid only because each row's create returns the matching converter.
    std::function<void(IPdfDocumentConverter*)> options;
    std::string exported;
  };
  // In exported, the leading number is the format, followed by the parameter kind and the settings
  // as id=value, with -1 for on and 0 for off. Some are inverted on the way: SetFlag(true) becomes
  // word 9=0 and SetFlag(false) word 9=-1. A kind without options, such as the presentation, lists
  // no settings.
  const std::vector<Case> cases = {
      {[&] { return factory_->CreateDocxConverter(); },
       [](IPdfDocumentConverter* c) { c->SetFlag(true); }, "8, word 9=0"},
      {[&] { return factory_->CreateRtfConverter(); },
       [](IPdfDocumentConverter* c) { c->SetFlag(false); }, "0, word 9=-1"},
      {[&] { return factory_->CreatePptxConverter(); }, [](IPdfDocumentConverter*) {}, "10, presentation"},
      {[&] { return factory_->CreateXlsxConverter(); },
       [](IPdfDocumentConverter* c) {
         // 2 turns setting 11 on (-1), while 1 in the xls row turns it off (0).
         static_cast<IExcelConverter*>(c)->SetSingleTable(2);
         // Inverted as well: keeping the content gives 34=0.
         static_cast<IExcelConverter*>(c)->SetKeepNonTableContent(true);
       },
       "9, spreadsheet 11=-1 34=0"},
      {[&] { return factory_->CreateXlsConverter(); },
       [](IPdfDocumentConverter* c) { static_cast<IExcelConverter*>(c)->SetSingleTable(1); },
       "3, spreadsheet 11=0"},
      {[&] { return factory_->CreateHtmlConverter(); },
       [](IPdfDocumentConverter* c) { static_cast<IHtmlConverter*>(c)->SetKeepLineBreaks(true); },
       "2, html 10=-1"},
      {[&] { return factory_->CreateTextConverter(); },
       [](IPdfDocumentConverter* c) { static_cast<ITextConverter*>(c)->SetEncoding(1200); }, "6, text 17=2"},
      {[&] { return factory_->CreateDataConverter(); },
       [](IPdfDocumentConverter* c) { static_cast<IDataConverter*>(c)->SetEncoding(65001); },
       "6, text 17=1 18=1"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exported);
    auto converter = Ready(c.create());
    ASSERT_TRUE(converter);
    c.options(converter.Get());
    // Cleared after Ready, so the lines checked below come from this conversion alone.
    engine_.journal.clear();
    // A new name for each row, so an Export line can only match its own run.
    std::string output = out_ + "/out" + std::to_string(++run);
    auto path = WidePath(output);
    RecordingProgress progress;
    EXPECT_TRUE(converter->Convert(&path, &progress));
    // Comparing the whole list also proves that there was one export, not two. The engine writes
    // to a staging folder, so the path is mapped back before the comparison.
    EXPECT_EQ(Unstaged(Lines(engine_, "Export")), (std::vector<std::string>{"Export(" + output + ", " + c.exported + ")"}));
    EXPECT_EQ(Lines(engine_, "AddImageFile"),
              (std::vector<std::string>{"AddImageFile(" + CorpusPath("lo-report.pdf") + ", -, [])"}));
    EXPECT_EQ(progress.ranges.size(), 1u);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_GE(progress.positions[1], 34.0f) << "recognition reports from 34 %";
    EXPECT_TRUE(sink_.reports.empty());
  }
}

TEST_F(OcrConverterTest, PageListsBecomeFilteredIndices) {
  auto converter = Ready(factory_->CreateDocxConverter());
  // Page numbers count from 1 and the engine's indices from 0. 0 and -3 are no pages, 5 is past
  // the third and last page, and 2 becomes index 1, so only [1] is left.
  const uint32_t pages[] = {0, static_cast<uint32_t>(-3), 2, 5};
  EXPECT_TRUE(converter->SetPageList(pages, 4));
  auto output = WidePath(out_ + "/pages.docx");
  // The second run shows that the list stays set and is not shifted or used up by the first.
  for (int run = 0; run < 2; ++run) {
    engine_.journal.clear();
    EXPECT_TRUE(converter->Convert(&output, nullptr));
    EXPECT_EQ(Lines(engine_, "AddImageFile"),
              (std::vector<std::string>{"AddImageFile(" + CorpusPath("lo-report.pdf") + ", -, [1])"}));
  }
  // A count of 0 clears the list even though the pointer is not null; the next run hands over []
  // again, the whole document.
  EXPECT_TRUE(converter->SetPageList(pages, 0));
  engine_.journal.clear();
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  EXPECT_EQ(Lines(engine_, "AddImageFile"), (std::vector<std::string>{"AddImageFile(" + CorpusPath("lo-report.pdf") + ", -, [])"}));
  // A null pointer with a count above 0 is refused with code 1.
  EXPECT_FALSE(converter->SetPageList(nullptr, 3));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{1}));
}

TEST_F(OcrConverterTest, ThePasswordOfTheOpenedDocumentGoesToTheEngine) {
  // The password is given to Open only, yet it must turn up as the second field of AddImageFile,
  // where a document without one shows "-".
  auto converter = Ready(factory_->CreateTextConverter(), CorpusPath("enc-rc4-128.pdf"), L"user");
  auto output = WidePath(out_ + "/enc.txt");
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  EXPECT_EQ(Lines(engine_, "AddImageFile"),
            (std::vector<std::string>{"AddImageFile(" + CorpusPath("enc-rc4-128.pdf") + ", user, [])"}));
}

// Each refused call adds one code to the sink, so the order of the calls is the order of the
// expected list. A call added here needs its code at the same place there.
TEST_F(OcrConverterTest, StateErrors) {
  PdfRef<IWordConverter> converter(factory_->CreateDocxConverter());
  converter->SetErrorSink(&sink_);
  auto output = WidePath(out_ + "/state.docx");
  // Without OCR parameters both Convert and SetFlag report 11; that check comes before the one for
  // an open document.
  EXPECT_FALSE(converter->Convert(&output, nullptr));
  EXPECT_FALSE(converter->SetFlag(true));
  EXPECT_FALSE(converter->SetOcrParams(nullptr));
  EXPECT_TRUE(converter->SetOcrParams(params_.Get()));
  // With the parameters set, the missing document is now what stops it, and the code changes from
  // 11 to 1.
  EXPECT_FALSE(converter->Convert(&output, nullptr)) << "nothing opened";
  auto input = WidePath(CorpusPath("lo-report.pdf"));
  // This open has to succeed, or the failing one after it would have no document to forget.
  ASSERT_EQ(converter->Open(&input, nullptr), 1u);
  // A failed Open forgets the document opened before.
  auto missing = WidePath(out_ + "/missing.pdf");
  ::testing::internal::CaptureStderr();
  // Reports code 2. The Convert below then fails with 1, just as if nothing had ever been opened.
  EXPECT_EQ(converter->Open(&missing, nullptr), 0u);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(converter->GetPageCount(), -1);
  EXPECT_FALSE(converter->Convert(&output, nullptr));
  EXPECT_FALSE(converter->SetWatermarkImage(nullptr));
  EXPECT_FALSE(converter->SetDetectLists(true));
  // In call order: 11 and 11 without parameters, 1 for null parameters, 1 for nothing opened, 2
  // for the missing file, 1 for converting after it, and 13 twice for settings this converter does
  // not take.
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{11, 11, 1, 1, 2, 1, 13, 13}));

  PdfRef<IExcelConverter> excel(Ready(factory_->CreateXlsxConverter()));
  PdfRef<ITextConverter> text(Ready(factory_->CreateTextConverter()));
  // Drops the eight codes of the first part, so the next list starts from empty.
  sink_.reports.clear();
  EXPECT_FALSE(excel->SetSingleTable(3));
  EXPECT_FALSE(text->SetEncoding(1252));
  EXPECT_FALSE(text->SetFlag(true));
  // 1 stands for a value out of range, here table mode 3 and encoding 1252; 13 stands for a
  // setting the text converter does not take at all.
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{1, 1, 13}));
}

TEST_F(OcrConverterTest, TableDetectionOnceAskedForStays) {
  auto converter = Ready(factory_->CreateDocxConverter());
  EXPECT_TRUE(converter->SetDetectTables(true));
  // Accepted with true, but without effect: the earlier request is not taken back.
  EXPECT_TRUE(converter->SetDetectTables(false));
  auto output = WidePath(out_ + "/tables.docx");
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  // Read from the parameters object the test handed over, so the converter writes the setting into
  // the caller's own object and not into a private one.
  EXPECT_EQ(ocr::ReadOcrSetting(params_->GetProcessParams()->pageStep2Params.Get(), 15, 0), 1);
}

TEST_F(OcrConverterTest, CancelFailureAndException) {
  {
    auto converter = Ready(factory_->CreateDocxConverter());
    RecordingProgress progress;
    progress.cancelAt = 2;
    auto output = WidePath(out_ + "/cancel.docx");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(converter->Convert(&output, &progress));
    ::testing::internal::GetCapturedStderr();
    // The cancel reaches the engine in the middle of processing, so Export must never be called.
    EXPECT_EQ(Lines(engine_, "Process cancelled"), (std::vector<std::string>{"Process cancelled at 50"}));
    EXPECT_TRUE(Lines(engine_, "Export").empty());
    // A cancelled conversion reports 16, the same code as a failed export.
    EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{16}));
    // The next conversion starts uncancelled.
    sink_.reports.clear();
    // Never cancels. It runs on the same converter, so a cancel state kept from the run before
    // would fail it.
    RecordingProgress quiet;
    EXPECT_TRUE(converter->Convert(&output, &quiet));
  }
  {
    sink_.reports.clear();
    engine_.failures["Export"] = {ocr::kOcrFail, L"disk full"};
    auto converter = Ready(factory_->CreateTextConverter());
    auto output = WidePath(out_ + "/failed.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(converter->Convert(&output, nullptr));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("export failed!"), std::string::npos);
    // The engine's own words go to the log only; the sink gets code 16.
    EXPECT_NE(log.find("disk full"), std::string::npos);
    EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{16}));
    // The blocks share the fixture's engine, so each takes its script back before the next one
    // starts.
    engine_.failures.clear();
  }
  {
    sink_.reports.clear();
    engine_.throwing = {"Process"};
    auto converter = Ready(factory_->CreateTextConverter());
    auto output = WidePath(out_ + "/threw.txt");
    // The exception must not leave Convert. It becomes code 20000 with a fixed text, whereas a
    // failure the engine returns gives 16.
    EXPECT_FALSE(converter->Convert(&output, nullptr));
    ASSERT_EQ(sink_.reports.size(), 1u);
    EXPECT_EQ(sink_.reports[0].code, 20000u);
    EXPECT_EQ(sink_.reports[0].text, L"转换失败");
    engine_.throwing.clear();
  }
  {
    // The engine refusing the export parameters is reported, not thrown.
    sink_.reports.clear();
    engine_.failures["CreateParams(TextExport)"] = {ocr::kOcrFail, L"no licence"};
    // Not made through Ready, which expects SetOcrParams to succeed; here that call is the one to
    // fail.
    PdfRef<ITextConverter> converter(factory_->CreateTextConverter());
    converter->SetErrorSink(&sink_);
    // The export parameters are created in this call, so the refusal shows before any document is
    // opened. This time the report carries the engine's own text.
    EXPECT_FALSE(converter->SetOcrParams(params_.Get()));
    ASSERT_EQ(sink_.reports.size(), 1u);
    EXPECT_EQ(sink_.reports[0].code, 20000u);
    EXPECT_EQ(sink_.reports[0].text, L"no licence");
    engine_.failures.clear();
  }
}

// A failed or cancelled OCR conversion, through a converter or the page
// source's whole-file converter, leaves no new file beside its output and a
// file that was there keeps its bytes; a whole one replaces it.
TEST_F(OcrConverterTest, FailedConversionsLeaveTheOutputAsItWas) {
  // Reads the whole file as bytes; a file that is not there gives an empty string.
  auto contents = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // arrange scripts the failure and runs again for every combination, because the script is
  // cleared after each. A cancelAt of 0 stands for no cancel.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int cancelAt;
  };
  // "Export" fails the call itself, "Export.Written" fails it after the engine has written its
  // file. The second checks that a finished but rejected file does not reach the output either.
  const std::vector<Case> cases = {
      {"export fails", [&] { engine_.failures["Export"] = {ocr::kOcrFail, L"disk full"}; }, 0},
      {"export fails after writing", [&] { engine_.failures["Export.Written"] = {ocr::kOcrFail, L"disk full"}; }, 0},
      {"engine throws", [&] { engine_.throwing = {"Process"}; }, 0},
      {"cancel", [] {}, 2},
  };
  PdfRef<CPdfPageSource> source(new CPdfPageSource(driver_test::RecordingLayoutEngine()));
  // One whole-file converter serves all the cases, so a failed run must also leave it usable for
  // the next.
  PdfRef<IOcrFileConverter> whole(source->CreateOcrFileConverter(params_.Get()));
  ASSERT_TRUE(whole);
  auto input = WidePath(CorpusPath("lo-report.pdf"));
  for (const Case& c : cases) {
    // Route 0 is the factory's converter, route 1 the page source's. Four cases by two routes by
    // two starting states, less the two skipped cancels, make 14 runs.
    for (int route = 0; route < 2; ++route) {
      for (bool existed : {false, true}) {
        if (route == 1 && c.cancelAt) continue;  // the whole-file converter takes no cancel here
        SCOPED_TRACE(std::string(c.name) + (route ? ", whole file" : ", converter") + (existed ? ", over a file" : ""));
        c.arrange();
        // A fresh folder for each run, so the listing below shows what this run left and nothing
        // older.
        const std::string folder = ScratchDir();
        const std::string output = folder + "/out.txt";
        if (existed) std::ofstream(output, std::ios::binary) << "old bytes";
        auto path = WidePath(output);
        RecordingProgress progress;
        progress.cancelAt = c.cancelAt;
        ::testing::internal::CaptureStderr();
        if (route == 0) {
          auto converter = Ready(factory_->CreateTextConverter());
          // The progress is passed only for the cancel case; the others run without one.
          EXPECT_FALSE(converter->Convert(&path, c.cancelAt ? &progress : nullptr));
        } else {
          EXPECT_FALSE(whole->ConvertToText(&input, &path, 0, 0, nullptr, nullptr));
        }
        ::testing::internal::GetCapturedStderr();
        // The listing must match exactly, so a staging file or folder left beside the output fails
        // it too.
        EXPECT_EQ(driver_test::ListFolder(folder), existed ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
        if (existed) {
          EXPECT_EQ(contents(output), "old bytes");
        }
        engine_.failures.clear();
        engine_.throwing.clear();
      }
    }
  }
  // From here on the conversions succeed: the same old file is there, and now it has to be
  // replaced.
  const std::string folder = ScratchDir();
  const std::string output = folder + "/out.txt";
  std::ofstream(output, std::ios::binary) << "old bytes";
  auto path = WidePath(output);
  EXPECT_TRUE(Ready(factory_->CreateTextConverter())->Convert(&path, nullptr));
  // A starts-with test: rfind from position 0 can only match at the start, so none of the old
  // bytes come first.
  EXPECT_EQ(contents(output).rfind("recognised\n", 0), 0u);
  // Removed so that the next check cannot pass on the file the first route wrote.
  std::remove(output.c_str());
  EXPECT_TRUE(whole->ConvertToText(&input, &path, 0, 0, nullptr, nullptr));
  EXPECT_EQ(contents(output).rfind("recognised\n", 0), 0u);
  EXPECT_EQ(driver_test::ListFolder(folder), (std::vector<std::string>{"out.txt"}));

  // An HTML folder whose export fails is not made.
  engine_.failures["Export"] = {ocr::kOcrFail, L"disk full"};
  auto site = WidePath(folder + "/site");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(Ready(factory_->CreateHtmlConverter())->ConvertToFolder(&site, nullptr));
  ::testing::internal::GetCapturedStderr();
  // Neither the site folder nor a staging folder may show up next to the file from before.
  EXPECT_EQ(driver_test::ListFolder(folder), (std::vector<std::string>{"out.txt"}));
  engine_.failures.clear();
}

TEST_F(OcrConverterTest, HtmlFoldersAreMadeAndGetAnIndex) {
  auto converter = Ready(factory_->CreateHtmlConverter());
  std::string folder = out_ + "/site";
  auto path = WidePath(folder);
  // The folder does not exist beforehand; the converter has to make it.
  EXPECT_TRUE(converter->ConvertToFolder(&path, nullptr));
  struct stat status {};
  EXPECT_EQ(stat((folder + "/index.html").c_str(), &status), 0);
  // A null path is refused with 11 before anything is exported.
  EXPECT_FALSE(converter->ConvertToFolder(nullptr, nullptr));
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{11}));
}

TEST_F(OcrConverterTest, ThePageSourcesFileConverterForwardsToTheEngine) {
  PdfRef<CPdfPageSource> source(new CPdfPageSource(driver_test::RecordingLayoutEngine()));
  PdfRef<IOcrFileConverter> converter(source->CreateOcrFileConverter(params_.Get()));
  ASSERT_TRUE(converter);
  auto input = WidePath(CorpusPath("lo-report.pdf"));
  TestWideString password(L"pw");
  // The three switches in the order ConvertToSpreadsheet takes them: a selects format 9 instead of
  // 3, b turns setting 11 on and c turns setting 34 on.
  struct Case {
    uint8_t a, b, c;
    std::string exported;
  };
  int run = 0;
  for (const Case& c : {Case{1, 0, 0, "9, spreadsheet"}, Case{0, 1, 0, "3, spreadsheet 11=-1"},
                        Case{0, 0, 1, "3, spreadsheet 34=-1"}}) {
    engine_.journal.clear();
    std::string output = out_ + "/sheet" + std::to_string(++run);
    auto path = WidePath(output);
    EXPECT_TRUE(converter->ConvertToSpreadsheet(&input, &path, c.a, c.b, c.c, &password, nullptr));
    EXPECT_EQ(Unstaged(Lines(engine_, "Export")), (std::vector<std::string>{"Export(" + output + ", " + c.exported + ")"}));
    // This converter is never opened: document and password come with each call and must reach the
    // engine unchanged.
    EXPECT_EQ(Lines(engine_, "AddImageFile"), (std::vector<std::string>{"AddImageFile(" + CorpusPath("lo-report.pdf") + ", pw, [])"}));
  }
  auto html = WidePath(out_ + "/page.html");
  engine_.journal.clear();
  EXPECT_TRUE(converter->ConvertToHtml(&input, &html, nullptr, nullptr));
  // The plain HTML export passes no parameters at all, hence "none", unlike the factory's HTML
  // converter with its setting 10.
  EXPECT_EQ(Unstaged(Lines(engine_, "Export")), (std::vector<std::string>{"Export(" + out_ + "/page.html, 2, none)"}));
  engine_.throwing = {"Process"};
  EXPECT_FALSE(converter->ConvertToDocx(&input, &html, nullptr, nullptr)) << "no exception leaves it";
}

}  // namespace

namespace {

// Page 2 of 3 failing recognition fails the whole file in engine mode 2:
// nothing is exported.
TEST_F(OcrConverterTest, AFailingPageFailsTheWholeFile) {
  // The last value limits the failure to page 2, so the engine gets through page 1 first.
  engine_.failures["Process.Page"] = {ocr::kOcrFail, L"scripted failure", 2};
  auto converter = Ready(factory_->CreateTextConverter());
  std::string out = out_ + "/out.txt";
  auto output = WidePath(out);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(converter->Convert(&output, nullptr));
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("process failed!"), std::string::npos) << log;
  // The log names the page, which the sink's bare code 16 does not.
  EXPECT_NE(log.find("page 2"), std::string::npos) << log;
  EXPECT_EQ(sink_.Codes(), (std::vector<uint32_t>{16}));
  EXPECT_TRUE(Lines(engine_, "Export").empty());
  // The page recognised before the failure must not leave a file either, not even a staging one.
  EXPECT_TRUE(driver_test::ListFolder(out_).empty());
}

// The library's own engine with OCR on, over the real pipeline and text
// writer: every page's image is recognised into its text, and a page whose
// recognition fails fails the conversion with 10006 and 16.
TEST_F(OcrConverterTest, AFailingPageInTheLayoutEngineFailsTheConversion) {
  // Replaces the recording makers of SetUp with the real ones. It has to happen before the object
  // factory below is created; the next test's SetUp puts the recording ones back.
  driver_test::UseMakers(BuiltInDocumentObjectMakers());
  PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
  // Not mode 2: the layout engine drives the conversion and calls the scripted engine only to
  // recognise page images.
  PdfRef<IConverterFactory> factory(objects->CreateConverterFactory(kConverterEngineDefault));
  ASSERT_TRUE(factory);
  std::string pdf = driver_test::PagesPdf(3);
  std::string folder = ScratchDir();
  // The failing run comes first: the engine counts calls from its start.
  for (bool failing : {true, false}) {
    SCOPED_TRACE(failing ? "page 2 fails" : "every page recognised");
    engine_.failures.clear();
    // Only the second recognition call fails, so page 1 has already gone through when the error
    // comes.
    if (failing) engine_.failures["Page.RecognizeBlocks"] = {ocr::kOcrFail, L"scripted failure", 2};
    // Each page image is a document of its own, so each gets the first layout.
    engine_.layouts = {ocr_double::TextPage({{{L"scanned", L"words"}}})};
    engine_.journal.clear();
    RecordingErrorSink sink;  // outlives the converter, which holds it
    PdfRef<ITextConverter> converter(factory->CreateTextConverter());
    ASSERT_TRUE(converter);
    converter->SetErrorSink(&sink);
    ASSERT_TRUE(converter->SetOcrParams(params_.Get()));
    auto input = WidePath(pdf);
    TestWideString password(L"");
    ASSERT_EQ(converter->Open(&input, &password), 1u);
    std::string out = folder + "/out.txt";
    auto output = WidePath(out);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    bool converted = converter->Convert(&output, nullptr);
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    if (!failing) {
      EXPECT_TRUE(converted);
      auto bytes = vantrel::testing::ReadFileBytes(out);
      std::string text(bytes.begin(), bytes.end());
      EXPECT_NE(text.find("scanned words"), std::string::npos) << text;
      // One image for each of the three pages, in contrast to mode 2, which hands over the whole
      // file once.
      EXPECT_EQ(Lines(engine_, "AddImageFile").size(), 3u);
      std::remove(out.c_str());
    } else {
      EXPECT_FALSE(converted);
      std::vector<uint32_t> codes = sink.Codes();
      ASSERT_FALSE(codes.empty());
      // The failing page reports 10006 first and the conversion closes with 16. Codes in between
      // are allowed, so only the two ends are checked.
      EXPECT_EQ(codes.front(), 10006u);
      EXPECT_EQ(codes.back(), 16u);
      std::remove(out.c_str());  // what the driver saved of the pages before; the host discards it
    }
  }
}

}  // namespace
