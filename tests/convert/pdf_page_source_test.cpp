// The page source over a recording layout core: the output-kind table, the
// context rebuilt with every stored setting, settings reaching a live
// context, page objects and their lookups, and the engine objects it makes.

#include "convert/pdf_page_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout/model/layout_page_object.h"
#include "ocr/engine/ocr_params_object.h"
#include "convert/sdk/public/solid_conversion_facade.h"
#include "hostapi/document/pdf_document.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/test_paths.h"

namespace {

using driver_test::Journal;
using driver_test::JournalOf;

std::vector<std::string> ContextCalls(int context) {
  return JournalOf("context#" + std::to_string(context) + ".");
}

class PageSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_test::UseMakers(driver_test::RecordingMakers());
    library_ = driver_test::LibraryFactory();
    document_ = PdfRef<IPdfDocument>(library_->CreateDocument());
    PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(
        vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-links-outline.pdf"))));
    ASSERT_EQ(document_->Load(stream.Get(), "", 0), kPdfLoadSuccess);
    source_ = PdfRef<CPdfPageSource>(new CPdfPageSource(driver_test::RecordingLayoutEngine()));
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<IPdfDocument> document_;
  PdfRef<CPdfPageSource> source_;
};

TEST_F(PageSourceTest, OutputKindsByWriterCode) {
  const int32_t expected[17] = {0, 4, 8, 6, 2, 1, 7, 10, 11, 5, 3, 4, 9, 12, 0, 7, 0};
  for (uint32_t code = 0; code <= 16; ++code) EXPECT_EQ(OutputKindForType(code), expected[code]) << code;
  EXPECT_EQ(OutputKindForType(0xFFFFFFFF), 0);

  ASSERT_TRUE(source_->SetDocument(document_.Get()));
  EXPECT_TRUE(source_->SetOutputType(7));
  EXPECT_EQ(source_->Settings().outputKind, 10);
  // 14 rebuilds the context but keeps the kind.
  EXPECT_TRUE(source_->SetOutputType(14));
  EXPECT_EQ(source_->Settings().outputKind, 10);
  EXPECT_EQ(ContextCalls(2).back(), "context#2.SetRasterizeTextOption(0)");
  EXPECT_EQ(ContextCalls(2)[2], "context#2.SetOutputKind(10)");
}

TEST_F(PageSourceTest, EveryStoredSettingReachesTheRebuiltContext) {
  PdfRef<COcrParamsObject> params(new COcrParamsObject());
  vantrel::testing::TestWideString folder(L"/tmp/work");
  EXPECT_TRUE(source_->SetWorkFolder(&folder));
  EXPECT_FALSE(source_->SetWorkFolder(nullptr));
  ASSERT_TRUE(source_->SetDocument(document_.Get()));
  source_->SetNoLayout(1);
  source_->SetDpi(150.7f);
  source_->SetOcrParams(params.Get());
  source_->SetLinksEnabled(0);
  source_->SetKeepRasters(0);
  source_->SetRasterizeTextOption(1);
  EXPECT_TRUE(Journal().empty()) << "no context before the first output type";
  EXPECT_TRUE(source_->SetOutputType(1));
  EXPECT_EQ(ContextCalls(1),
            (std::vector<std::string>{"context#1.OpenDocument(document)", "context#1.SetDebugFolder(folder)",
                                      "context#1.SetOutputKind(0)", "context#1.SetLayoutEnabled(0)",
                                      "context#1.SetResolution(150)", "context#1.SetOcrEnabled(1)",
                                      "context#1.SetOcrObject(object)", "context#1.SetOcrParams(params)",
                                      "context#1.SetLinksEnabled(0)", "context#1.SetKeepRasters(0)",
                                      "context#1.SetRasterizeTextOption(1)", "context#1.SetOutputKind(4)"}));
  // Later changes reach the live context at once.
  Journal().clear();
  source_->SetDpi(72.9f);
  source_->SetOcrParams(nullptr);
  source_->SetNoLayout(0);
  EXPECT_EQ(ContextCalls(1),
            (std::vector<std::string>{"context#1.SetResolution(72)", "context#1.SetOcrObject(null)",
                                      "context#1.SetOcrEnabled(0)", "context#1.SetOcrParams(null)",
                                      "context#1.SetLayoutEnabled(1)"}));
}

TEST_F(PageSourceTest, HostileResolutionsStayInTheIntegerRange) {
  ASSERT_TRUE(source_->SetDocument(document_.Get()));
  source_->SetOutputType(7);
  Journal().clear();
  for (float dpi : {std::nanf(""), 1e30f, -5.0f, std::numeric_limits<float>::infinity(), 0.5f}) source_->SetDpi(dpi);
  EXPECT_EQ(ContextCalls(1),
            (std::vector<std::string>{"context#1.SetResolution(0)", "context#1.SetResolution(2147483647)",
                                      "context#1.SetResolution(0)", "context#1.SetResolution(2147483647)",
                                      "context#1.SetResolution(0)"}));
}

TEST_F(PageSourceTest, PagesComeAsPageObjectsOnlyForExistingPages) {
  EXPECT_EQ(source_->GetPage(0, nullptr), nullptr) << "no document bound";
  ASSERT_TRUE(source_->SetDocument(document_.Get()));
  // Without a context the page is loaded with its geometry only.
  PdfRef<ILayoutPageObject> geometry(source_->GetPage(0, nullptr));
  ASSERT_TRUE(geometry);
  EXPECT_EQ(JournalOf("load("), (std::vector<std::string>{"load(0, none)"}));
  source_->SetOutputType(10);
  for (int32_t index : {-1, 5, 1000}) EXPECT_EQ(source_->GetPage(index, nullptr), nullptr) << index;
  PdfRef<ILayoutPageObject> page(source_->GetPage(4, nullptr));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetType(), 0u);
  EXPECT_EQ(page->GetImageCount(), 1u);
  EXPECT_TRUE(page->QueryInterface(kLayoutPageObjectId, nullptr));
  EXPECT_FALSE(page->QueryInterface(kPdfPageSourceId, nullptr));
  EXPECT_NE(GetLayoutPage(page.Get()), nullptr);
  EXPECT_EQ(GetLayoutPage(source_.Get()), nullptr) << "the page source is no page object";
  EXPECT_EQ(GetLayoutPage(nullptr), nullptr);
  EXPECT_TRUE(source_->QueryInterface(kPdfPageSourceId, nullptr));

  // A region is the page cut to the rectangle; a failed layout is no page.
  PdfRef<ILayoutPageObject> region(source_->GetPageRegion(1, 0, 100, 0, 100));
  EXPECT_TRUE(region);
  driver_test::Layout().failingPages = {2};
  driver_test::Layout().throwingPages = {3};
  EXPECT_EQ(source_->GetPage(2, nullptr), nullptr);
  EXPECT_EQ(source_->GetPage(3, nullptr), nullptr);

  // Without raster images kept, pages report none.
  source_->SetKeepRasters(0);
  PdfRef<ILayoutPageObject> bare(source_->GetPage(0, nullptr));
  EXPECT_EQ(bare->GetImageCount(), 0u);

  // Close forgets the document: no more pages.
  source_->Close(nullptr);
  EXPECT_EQ(source_->GetPage(0, nullptr), nullptr);
  EXPECT_EQ(source_->Settings().context, nullptr);
}

TEST_F(PageSourceTest, DocumentsWithoutAnEngineDocumentAreRefused) {
  EXPECT_FALSE(source_->SetDocument(nullptr));
  class Foreign : public CPdfRefCounted<IPdfDocument> {
    bool CreateNew() override { return false; }
    uint32_t Load(IPdfStream*, const char*, uint32_t) override { return 0; }
    bool Close() override { return true; }
    bool Save(IPdfStream*, IPdfProgress*) override { return false; }
    bool SaveWithOptions(IPdfStream*, IPdfSecurity*, IPdfProgress*) override { return false; }
    IPdfStream* GetSourceStream() override { return nullptr; }
    IPdfPages* GetPages() override { return nullptr; }
    IPdfSecurity* GetSecurity() override { return nullptr; }
    IPdfObjectFactory* GetObjectFactory() override { return nullptr; }
    IPdfDocumentInfo* GetInfo() override { return nullptr; }
    IPdfForm* GetForm() override { return nullptr; }
    IPdfEmbeddedFiles* GetEmbeddedFiles() override { return nullptr; }
    IPdfOutlines* GetOutlines() override { return nullptr; }
    IPdfUnknown* GetBackgrounds() override { return nullptr; }
    IPdfUnknown* GetBatesNumbers() override { return nullptr; }
    IPdfUnknown* GetHeaderFooters() override { return nullptr; }
    IPdfUnknown* GetPageContentForm() override { return nullptr; }
    IPdfUnknown* GetWatermarks() override { return nullptr; }
    IPdfOptimizer* GetOptimizer() override { return nullptr; }
    bool IsImageOnly() override { return false; }
    bool SaveIncremental(IPdfStream*, IPdfProgress*) override { return false; }
    bool RedirectReferences(const uint32_t*, uint32_t, const uint32_t*, uint32_t) override { return false; }
    bool SaveToStream(IPdfStream*, bool, IPdfProgress*) override { return false; }
    IPdfList* MatchFonts(IPdfWideString*, IPdfUnknown*) override { return nullptr; }
    IPdfDictionary* GetTrailer() override { return nullptr; }
    bool CreateNewPortfolio() override { return false; }
    IPdfPortfolio* GetPortfolio() override { return nullptr; }
    IPdfFeatureRemover* GetFeatureRemover() override { return nullptr; }
    IPdfJavaScripts* GetJavaScripts() override { return nullptr; }
    uint32_t GetPageLayout() override { return 0; }
    bool SetPageLayout(uint32_t) override { return false; }
    uint32_t GetPageMode() override { return 0; }
    bool SetPageMode(uint32_t) override { return false; }
    IPdfViewerPreferences* GetViewerPreferences() override { return nullptr; }
    IPdfActionList* GetOpenAction() override { return nullptr; }
    bool SetOpenAction(IPdfActionList*) override { return false; }
    IPdfList* GetPageLabels() override { return nullptr; }
    bool SetPageLabels(IPdfList*) override { return false; }
    IPdfPdfAConverter* GetPdfAConverter() override { return nullptr; }
    bool SaveWithWriter(IPdfStream*, IPdfSaveOptions*, IPdfSecurity*, IPdfProgress*) override { return false; }
    bool AttachSavedStream(IPdfStream*) override { return false; }
    uint32_t Unsupported46() override { return 0; }
    uint32_t Unsupported47() override { return 0; }
    IPdfDictionary* GetNamedPages() override { return nullptr; }
    bool WasRepaired() override { return false; }
    IPdfDocumentSave* GetSaveInterface() override { return nullptr; }
    IPdfOptionalContent* GetOptionalContent() override { return nullptr; }
  };
  PdfRef<IPdfDocument> foreign(new Foreign);
  EXPECT_FALSE(source_->SetDocument(foreign.Get()));
}

TEST_F(PageSourceTest, EngineObjectsOnRequest) {
  EXPECT_EQ(source_->CreateOcrFileConverter(nullptr), nullptr);
  PdfRef<IPdfDocument> notOcr(library_->CreateDocument());
  EXPECT_EQ(source_->CreateOcrFileConverter(notOcr.Get()), nullptr);
  PdfRef<COcrParamsObject> params(new COcrParamsObject());
  PdfRef<IOcrFileConverter> converter(source_->CreateOcrFileConverter(params.Get()));
  ASSERT_TRUE(converter);
  vantrel::testing::TestWideString path(L"/nowhere.pdf");
  EXPECT_FALSE(converter->ConvertToDocx(&path, &path, nullptr, nullptr)) << "no engine is loaded";

  // No conversion SDK beside this test program: the facade is not ready.
  PdfRef<ISolidConversionFacade> facade(source_->CreateSolidConverter());
  ASSERT_TRUE(facade);
  EXPECT_FALSE(facade->IsReady());
  EXPECT_FALSE(facade->ConvertToText(&path, &path, nullptr, -1, nullptr));
  EXPECT_FALSE(facade->QueryInterface(kPdfPageSourceId, nullptr));
}

}  // namespace
