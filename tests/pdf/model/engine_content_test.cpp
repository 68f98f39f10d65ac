// Page content through the engine document and page: parsing and
// releasing it, the image-only test against pdffonts and pdfimages, the
// cache snapshots, the render cache, the text page, search and links made
// on first use against the platform's own text page, and pages that
// outlive their document.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_page_data.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "platform/pdf/text/pdfium_link_extractor.h"
#include "platform/pdf/text/pdfium_text_find.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::LoadBytes;
using model_test::LoadCorpus;

bool IsEncrypted(const std::string& name) { return name.rfind("enc-", 0) == 0; }

// The owner password for the encrypted corpus files; null for the others.
const char* PasswordFor(const std::string& name) { return IsEncrypted(name) ? "owner" : nullptr; }

// The pdffonts / pdfimages verdict on the first `pages` pages of a file: no
// font at all, and an image on every one of those pages.
bool OracleSeesScans(const std::string& path, int pages, const char* password) {
  std::vector<std::string> fonts = {"pdffonts", "-l", std::to_string(pages)};
  std::vector<std::string> images = {"pdfimages", "-l", std::to_string(pages), "-list"};
  if (password) {
    for (auto* argv : {&fonts, &images}) argv->insert(argv->end(), {"-opw", password});
  }
  fonts.push_back(path);
  images.push_back(path);
  // Both print two heading lines before one line per font or image.
  std::istringstream fontLines(vantrel::testing::RunTool(fonts).output);
  std::string line;
  int fontCount = 0;
  for (int n = 0; std::getline(fontLines, line); ++n) fontCount += n >= 2 && !line.empty();
  std::istringstream imageLines(vantrel::testing::RunTool(images).output);
  std::set<int> pagesWithImages;
  for (int n = 0; std::getline(imageLines, line); ++n) {
    int page = 0;
    if (n >= 2 && std::istringstream(line) >> page) pagesWithImages.insert(page);
  }
  return fontCount == 0 && static_cast<int>(pagesWithImages.size()) == pages;
}

class ImageOnlyCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(ImageOnlyCorpus, ScansAloneAreImageOnly) {
  const std::string& name = GetParam();
  CEngineDocument document;
  if (LoadCorpus(document, name, PasswordFor(name)) != kEngineLoadSuccess) GTEST_SKIP() << "does not load";
  const bool scan = name.rfind("scan-", 0) == 0;
  const int examined = std::min(document.GetPageCount(), 5);
  EXPECT_EQ(OracleSeesScans(vantrel::testing::CorpusPath(name), examined, PasswordFor(name)), scan);
  EXPECT_EQ(document.IsImageOnlyDocument(), scan);
  // The pages parsed for the test are released again.
  EXPECT_EQ(document.GetPdfDocument()->GetPageData()->GetParsedPageCount(), 0);
  for (int i = 0; i < examined; ++i) EXPECT_FALSE(document.GetPage(i)->IsContentParsed()) << i;
}

INSTANTIATE_TEST_SUITE_P(AllFiles, ImageOnlyCorpus, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return model_test::ParamName(info.param);
                         });

// A document whose page i draws contents[i]; every page may use /Im0, a
// one-pixel grey image.
std::string PagesDrawing(const std::vector<std::string>& contents) {
  const size_t pages = contents.size();
  const size_t image = 3 + 2 * pages;
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  std::string kids;
  for (size_t i = 0; i < pages; ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
  bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  for (size_t i = 0; i < pages; ++i) {
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " + std::to_string(4 + 2 * i) +
                     " 0 R /Resources << /XObject << /Im0 " + std::to_string(image) + " 0 R >> >> >>");
    bodies.push_back("<< /Length " + std::to_string(contents[i].size()) + " >>\nstream\n" + contents[i] +
                     "\nendstream");
  }
  bodies.push_back(
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "
      "/Length 1 >>\nstream\n\x80\nendstream");
  return model_test::BuildPdf(bodies).bytes;
}

constexpr const char* kImage = "q 100 0 0 100 0 0 cm /Im0 Do Q";
constexpr const char* kPath = "0 0 10 10 re f";

TEST(ImageOnlyDocument, PagesObjectsAndPredicate) {
  const std::function<bool(CPdfiumPageObject*)> acceptPaths = [](CPdfiumPageObject* object) {
    return object->IsPath();
  };
  struct Case {
    const char* what;
    std::vector<std::string> contents;
    bool withPredicate;
    bool expected;
  };
  const Case cases[] = {
      {"one image", {kImage}, false, true},
      {"an image and a path", {std::string(kImage) + " " + kPath}, false, false},
      {"paths taken by the predicate", {std::string(kImage) + " " + kPath}, true, true},
      {"only empty pages", {"", ""}, false, false},
      {"an empty page and an image page", {"", kImage}, false, true},
      {"the sixth page is not examined", {kImage, kImage, kImage, kImage, kImage, kPath}, false, true},
      {"a path on the fifth page", {kImage, kImage, kImage, kImage, kPath}, false, false},
  };
  for (const Case& c : cases) {
    CEngineDocument document;
    ASSERT_EQ(LoadBytes(document, PagesDrawing(c.contents)), kEngineLoadSuccess) << c.what;
    EXPECT_EQ(document.IsImageOnlyDocument(c.withPredicate ? acceptPaths : nullptr), c.expected) << c.what;
  }
  CEngineDocument none;
  EXPECT_FALSE(none.IsImageOnlyDocument());
}

TEST(ImageOnlyDocument, PagesParsedBeforeStayParsed) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, PagesDrawing({kImage, kImage})), kEngineLoadSuccess);
  ASSERT_TRUE(document.GetPage(1)->ParseContent());
  EXPECT_TRUE(document.IsImageOnlyDocument());
  EXPECT_FALSE(document.GetPage(0)->IsContentParsed());
  EXPECT_TRUE(document.GetPage(1)->IsContentParsed());
  EXPECT_EQ(document.GetPage(1)->GetPlatformPage()->GetCount(), 1u);
}

// The snapshots of a document's caches, taken together.
struct Snapshots {
  explicit Snapshots(const CEngineDocument& document)
      : images(document.GetCachedImages()),
        fonts(document.GetCachedFonts()),
        colorSpaces(document.GetCachedColorSpaces()),
        patterns(document.GetCachedPatterns()) {}
  bool operator==(const Snapshots&) const = default;
  std::map<const CPdfiumImage*, long> images;
  std::map<const CPdfiumFont*, long> fonts;
  std::map<const CPdfiumColorSpace*, long> colorSpaces;
  std::map<const CPdfiumPattern*, long> patterns;
};

TEST(CacheSnapshots, ParsingAndClearingBalance) {
  for (const char* name : {"rl-images.pdf", "tex-article.pdf", "lo-report.pdf", "real/tug2003-slides.pdf"}) {
    SCOPED_TRACE(name);
    CEngineDocument document;
    ASSERT_EQ(LoadCorpus(document, name), kEngineLoadSuccess);
    const Snapshots before(document);
    const int pages = std::min(document.GetPageCount(), 8);
    for (int i = 0; i < pages; ++i) ASSERT_TRUE(document.GetPage(i)->ParseContent());
    const Snapshots parsed(document);
    EXPECT_FALSE(parsed.fonts.empty());
    for (const auto& [font, users] : parsed.fonts) EXPECT_GE(users, 0);
    for (const auto& [image, users] : parsed.images) EXPECT_GE(users, 1);
    for (int i = 0; i < pages; ++i) document.GetPage(i)->ClearCaches();
    EXPECT_TRUE(Snapshots(document) == before);
    EXPECT_EQ(document.GetPdfDocument()->GetPageData()->GetParsedPageCount(), 0);
  }
  CEngineDocument images;
  ASSERT_EQ(LoadCorpus(images, "rl-images.pdf"), kEngineLoadSuccess);
  images.GetPage(0)->ParseContent();
  EXPECT_FALSE(images.GetCachedImages().empty());
  CEngineDocument none;
  EXPECT_TRUE(none.GetCachedImages().empty());
  EXPECT_TRUE(none.GetCachedFonts().empty());
}

TEST(EnginePageContent, ParseClearAndParseAgain) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-graphics.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  EXPECT_FALSE(page->IsContentParsed());
  ASSERT_TRUE(page->ParseContent());
  const size_t objects = page->GetPlatformPage()->GetCount();
  EXPECT_GT(objects, 0u);
  // Parsing again without re-parse keeps the objects; with it they are new.
  const CPdfiumPageObject* first = page->GetPlatformPage()->GetObjectByIndex(0);
  ASSERT_TRUE(page->ParseContent(false));
  EXPECT_EQ(page->GetPlatformPage()->GetObjectByIndex(0), first);
  ASSERT_TRUE(page->ParseContent(true));
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), objects);
  EXPECT_EQ(document.GetPdfDocument()->GetPageData()->GetParsedPageCount(), 1);
  page->ClearCaches();
  EXPECT_FALSE(page->IsContentParsed());
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), 0u);
  EXPECT_EQ(document.GetPdfDocument()->GetPageData()->GetParsedPageCount(), 0);
  ASSERT_TRUE(page->ParseContent());
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), objects);

  // A page made without a platform page does nothing.
  std::shared_ptr<CEnginePage> bare = MakeEnginePage(&document, nullptr);
  EXPECT_FALSE(bare->ParseContent());
  EXPECT_FALSE(bare->IsContentParsed());
  bare->ClearCaches();
  bare->ClearRenderCache();
  EXPECT_EQ(bare->GetTextPage(), nullptr);
  EXPECT_EQ(bare->GetTextFinder(), nullptr);
  EXPECT_EQ(bare->GetLinkExtractor(), nullptr);
}

// The bytes the page's render cache holds after drawing it once.
size_t RenderAndMeasureCache(CEnginePage& page) {
  page.ParseContent();
  CPdfiumPage* platform = page.GetPlatformPage();
  auto bitmap = CPdfiumBitmap::Create(200, 200, 0x020);
  CPdfiumRenderDevice device;
  if (!bitmap || !device.AttachBitmap(bitmap.get())) return 0;
  CPdfiumRenderContext context(platform);
  context.AppendLayer(platform, platform->GetDisplayMatrix(0, 0, 200, 200, 0));
  CPdfiumRenderOptions options;
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();
  const CPdfiumPageRenderCache* cache =
      CPdfiumPageRenderCache::Find(platform->GetDocument(), platform->GetPageDict());
  return cache ? cache->GetCacheSize() : 0;
}

TEST(EnginePageContent, RenderCacheIsEmptied) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-images.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  // Emptying a cache never made makes none.
  page->ClearRenderCache();
  EXPECT_EQ(CPdfiumPageRenderCache::Find(document.GetPdfDocument(), page->GetPageDict()), nullptr);
  ASSERT_GT(RenderAndMeasureCache(*page), 0u);
  page->ClearRenderCache();
  const CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Find(document.GetPdfDocument(), page->GetPageDict());
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetCacheSize(), 0u);
  // ClearRenderCache keeps the content; ClearCaches releases both.
  EXPECT_TRUE(page->IsContentParsed());
  ASSERT_GT(RenderAndMeasureCache(*page), 0u);
  page->ClearCaches();
  EXPECT_EQ(cache->GetCacheSize(), 0u);
  EXPECT_FALSE(page->IsContentParsed());
}

// The text of page `index` as the platform makes it, over a page of its own.
std::wstring PlatformText(CPdfiumDocument* document, int index, PdfiumTextDirection direction) {
  CPdfiumPage page;
  page.Load(document, document->GetPageDictionary(index), true);
  page.ParseContent();
  CPdfiumTextPage text(&page, direction);
  return text.GetText();
}

TEST(EnginePageCompanions, TextPageAgreesWithThePlatformTextPage) {
  for (const char* name : {"rl-two-columns.pdf", "lo-report.pdf", "tex-article.pdf", "rl-cjk.pdf", "gs-manpage.pdf"}) {
    SCOPED_TRACE(name);
    CEngineDocument document;
    ASSERT_EQ(LoadCorpus(document, name), kEngineLoadSuccess);
    for (int i = 0; i < document.GetPageCount(); ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      // Asked before the content is parsed, the text page parses it.
      CPdfiumTextPage* text = page->GetTextPage();
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(page->IsContentParsed());
      EXPECT_TRUE(text->IsParsed());
      EXPECT_EQ(text->GetDirection(), PdfiumTextDirection::kLeftToRight);
      const std::wstring expected = PlatformText(document.GetPdfDocument(), i, PdfiumTextDirection::kLeftToRight);
      EXPECT_FALSE(expected.empty()) << "page " << i;
      EXPECT_EQ(text->GetText(), expected) << "page " << i;
      EXPECT_EQ(page->GetTextPage(), text);
      // Released content takes the text page with it; the next one reads
      // the content parsed again.
      page->ClearCaches();
      ASSERT_NE(page->GetTextPage(), nullptr);
      EXPECT_EQ(page->GetTextPage()->GetText(), expected) << "page " << i;
    }
  }
}

TEST(EnginePageCompanions, SearchAndLinksRunOverTheTextPage) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-links-outline.pdf"), kEngineLoadSuccess);
  for (int i = 0; i < document.GetPageCount(); ++i) {
    SCOPED_TRACE(i);
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    CPdfiumLinkExtractor* links = page->GetLinkExtractor();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(page->GetLinkExtractor(), links);
    CPdfiumLinkExtractor platform;
    platform.ExtractLinks(page->GetTextPage());
    ASSERT_EQ(links->CountLinks(), platform.CountLinks());
    for (int l = 0; l < links->CountLinks(); ++l) EXPECT_EQ(links->GetURL(l), platform.GetURL(l));

    // The first word of the page is found where the text has it.
    const std::wstring& text = page->GetTextPage()->GetText();
    const size_t end = text.find_first_of(L" \r\n");
    const std::wstring word = text.substr(0, end);
    ASSERT_FALSE(word.empty());
    CPdfiumTextFind* finder = page->GetTextFinder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(page->GetTextFinder(), finder);
    ASSERT_TRUE(finder->FindFirst(CPdfiumWideString(word.c_str()), 1, 0));
    EXPECT_EQ(finder->GetMatchStart(), 0);
    EXPECT_EQ(finder->GetMatchCount(), static_cast<int>(word.size()));
    EXPECT_FALSE(finder->GetMatchRects().empty());
  }
  int urls = 0;
  for (int i = 0; i < document.GetPageCount(); ++i) urls += document.GetPage(i)->GetLinkExtractor()->CountLinks();
  EXPECT_GT(urls, 0);
}

TEST(EnginePageCompanions, ReadingDirectionFollowsViewerPreferences) {
  struct Case {
    const char* catalogExtra;
    PdfiumTextDirection expected;
  };
  const Case cases[] = {
      {"/ViewerPreferences << /Direction /R2L >>", PdfiumTextDirection::kRightToLeft},
      {"/ViewerPreferences << /Direction /L2R >>", PdfiumTextDirection::kLeftToRight},
      {"/ViewerPreferences << /Direction /R2Lx >>", PdfiumTextDirection::kLeftToRight},
      {"/ViewerPreferences << >>", PdfiumTextDirection::kLeftToRight},
      {"", PdfiumTextDirection::kLeftToRight},
  };
  for (const Case& c : cases) {
    CEngineDocument document;
    const std::string bytes =
        model_test::BuildPdf({std::string("<< /Type /Catalog /Pages 2 0 R ") + c.catalogExtra + " >>",
                              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"})
            .bytes;
    ASSERT_EQ(LoadBytes(document, bytes), kEngineLoadSuccess) << c.catalogExtra;
    EXPECT_EQ(GetReadingDirection(document.GetPdfDocument()), c.expected) << c.catalogExtra;
    CPdfiumTextPage* text = document.GetPage(0)->GetTextPage();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDirection(), c.expected) << c.catalogExtra;
  }
  EXPECT_EQ(GetReadingDirection(nullptr), PdfiumTextDirection::kLeftToRight);
}

TEST(EnginePageCompanions, PagesOutlivingTheirDocumentParseToNothing) {
  auto document = std::make_unique<CEngineDocument>();
  ASSERT_EQ(LoadCorpus(*document, "rl-two-columns.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> cached = document->GetPage(0);
  ASSERT_NE(cached->GetTextPage(), nullptr);
  // A page that left the cache before the close is let go of as well.
  std::shared_ptr<CEnginePage> unloaded = document->GetPage(1);
  ASSERT_TRUE(unloaded->ParseContent());
  document->UnloadPage(unloaded.get());
  document.reset();
  for (CEnginePage* page : {cached.get(), unloaded.get()}) {
    EXPECT_EQ(page->GetPageDict(), nullptr);
    EXPECT_TRUE(page->ParseContent(true));
    EXPECT_EQ(page->GetPlatformPage()->GetCount(), 0u);
    ASSERT_NE(page->GetTextPage(), nullptr);
    EXPECT_EQ(page->GetTextPage()->CountChars(), 0);
    page->ClearCaches();
  }
}

TEST(EnginePageCompanions, ReloadedPagesMakeTheirTextPageAgain) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-two-columns.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  ASSERT_NE(page->GetTextPage(), nullptr);
  const CPdfiumRect half = CPdfiumRect::FromPdfArray(0, 0, 300, 400);
  ASSERT_EQ(document.GetCroppedPage(0, half), page);
  EXPECT_FALSE(page->IsContentParsed());
  ASSERT_NE(page->GetTextPage(), nullptr);
  EXPECT_EQ(page->GetTextPage()->GetText(),
            PlatformText(document.GetPdfDocument(), 0, PdfiumTextDirection::kLeftToRight));
}

TEST(EnginePageContent, InsertedPagesAreParsed) {
  CEngineDocument document;
  ASSERT_EQ(LoadCorpus(document, "rl-two-columns.pdf"), kEngineLoadSuccess);
  ASSERT_TRUE(document.InsertPage(1));
  std::shared_ptr<CEnginePage> page = document.GetPage(1);
  EXPECT_TRUE(page->IsContentParsed());
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), 0u);
  EXPECT_FALSE(document.InsertPage(-1));
}

}  // namespace
