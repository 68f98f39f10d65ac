// The engine document's page cache: page indices and slots around
// soft-deleted pages, page objects made once, registration on the platform
// document, private data, the lifecycle of new and loaded documents, and
// the remapping of cached pages on reload.

#include <gtest/gtest.h>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::BuildPdf;
using model_test::LoadBytes;
using model_test::SimplePages;

uint32_t PageObjNum(const std::shared_ptr<CEnginePage>& page) { return page->GetPageDict()->GetObjNum(); }

TEST(PageCache, PagesAreMadeOnceAndOutOfRangeIsEmpty) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(SimplePages(3)).bytes), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPageCount(), 3);
  EXPECT_FALSE(document.FindCachedPage(1));
  std::shared_ptr<CEnginePage> page = document.GetPage(1);
  ASSERT_TRUE(page);
  EXPECT_EQ(document.GetPage(1), page);
  EXPECT_EQ(document.FindCachedPage(1), page);
  EXPECT_EQ(page->shared_from_this(), page);
  EXPECT_EQ(page->GetDocument(), &document);
  EXPECT_EQ(PageObjNum(page), 4u);
  EXPECT_FALSE(document.GetPage(-1));
  EXPECT_FALSE(document.GetPage(3));
  EXPECT_EQ(document.GetPageIndex(nullptr), -1);
}

TEST(PageCache, SoftDeletedPagesAreNotCounted) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(SimplePages(3)).bytes), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> first = document.GetPage(0);
  first->SetDeleted(1);
  EXPECT_EQ(document.GetPageCount(), 2);
  EXPECT_EQ(document.GetPlatformPageCount(), 3);
  EXPECT_EQ(document.GetPageIndex(first.get()), -1);
  EXPECT_EQ(document.PageIndexToSlot(0), 1);
  EXPECT_EQ(document.PageIndexToSlot(1), 2);
  EXPECT_EQ(document.PageIndexToSlot(2), 3);
  std::shared_ptr<CEnginePage> now = document.GetPage(0);
  ASSERT_TRUE(now);
  EXPECT_EQ(PageObjNum(now), 4u);
  EXPECT_EQ(document.GetPageIndex(now.get()), 0);
  EXPECT_EQ(PageObjNum(document.GetPage(1)), 5u);
  EXPECT_FALSE(document.GetPage(2));
}

TEST(PageCache, RegistrationAndPrivateData) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(SimplePages(1)).bytes), kEngineLoadSuccess);
  EXPECT_EQ(CEngineDocument::FromPdfDocument(document.GetPdfDocument()), &document);
  EXPECT_EQ(document.GetDocumentRef().get(), document.GetPdfDocument());
  EXPECT_EQ(CEngineDocument::FromPdfDocument(nullptr), nullptr);

  // A platform document that no engine document loaded.
  CPdfiumParser parser;
  const std::string bytes = BuildPdf(SimplePages(1)).bytes;
  ASSERT_EQ(parser.StartParse(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), false, true), 0);
  EXPECT_EQ(CEngineDocument::FromPdfDocument(CPdfiumDocument::FromParser(&parser)), nullptr);

  struct Record : IDocumentPrivateData {
    explicit Record(int* destroyed) : destroyed(destroyed) {}
    ~Record() override { ++*destroyed; }
    int* destroyed;
  };
  int destroyed = 0;
  EXPECT_FALSE(document.SetPrivateData(kPageArtifactKey, std::make_unique<Record>(&destroyed)));
  IDocumentPrivateData* held = document.GetPrivateData(kPageArtifactKey);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(document.SetPrivateData(kPageArtifactKey, std::make_unique<Record>(&destroyed)));
  EXPECT_EQ(destroyed, 1);
  EXPECT_NE(document.GetPrivateData(kPageArtifactKey), nullptr);
  EXPECT_TRUE(document.SetPrivateData(kPageArtifactKey, nullptr));
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(document.GetPrivateData(kPageArtifactKey), nullptr);
  document.Close();
  EXPECT_FALSE(document.SetPrivateData(kPageArtifactKey, std::make_unique<Record>(&destroyed)));
  EXPECT_EQ(destroyed, 3);
}

TEST(PageCache, NewDocumentsAndClosing) {
  CEngineDocument document;
  EXPECT_FALSE(document.IsNewDocument());
  EXPECT_EQ(document.GetPageCount(), 0);
  EXPECT_EQ(document.GetUserPermissions(), 0xFFFFFFFFu);
  EXPECT_TRUE(document.IsOwner());
  document.SetPassword("ignored");
  EXPECT_TRUE(document.GetPassword().empty());
  document.CreateNew();
  EXPECT_TRUE(document.IsNewDocument());
  EXPECT_EQ(document.GetParser(), nullptr);
  ASSERT_NE(document.GetPdfDocument(), nullptr);
  EXPECT_NE(document.GetPdfDocument()->GetRoot(), nullptr);
  EXPECT_EQ(document.GetPageCount(), 0);
  EXPECT_EQ(document.PageIndexToSlot(4), 4);
  EXPECT_EQ(CEngineDocument::FromPdfDocument(document.GetPdfDocument()), &document);
  document.Close();
  EXPECT_EQ(document.GetPdfDocument(), nullptr);
  EXPECT_FALSE(document.IsNewDocument());
  document.Close();
}

TEST(PageCache, PagesOutliveClose) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(SimplePages(2)).bytes), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(1);
  page->SetDeleted(1);
  std::shared_ptr<CEnginePage> live = document.GetPage(0);
  document.Close();
  EXPECT_EQ(document.GetPageCount(), 0);
  EXPECT_EQ(document.GetPageIndex(page.get()), -1);
  EXPECT_TRUE(page->IsDeleted());
  // The platform document is gone: the pages answer empty values.
  EXPECT_EQ(live->GetPageDict(), nullptr);
  EXPECT_EQ(live->GetMediaBox(), CPdfiumRect());
  EXPECT_EQ(live->GetRotate(), 0);
  live->SetRotate(90);
  EXPECT_FALSE(document.GetPage(0));
}

TEST(PageCache, LoadingAgainClosesTheEarlierDocument) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(SimplePages(2)).bytes), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> old = document.GetPage(0);
  ASSERT_EQ(LoadBytes(document, BuildPdf(SimplePages(5)).bytes), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPageCount(), 5);
  EXPECT_EQ(document.GetPageIndex(old.get()), -1);
  EXPECT_NE(document.GetPage(0), old);
}

// Reload: the cached pages follow their dictionaries to their new places;
// pages no longer in the tree and soft-deleted pages leave the cache.
TEST(PageCache, ReloadRemapsCachedPages) {
  std::vector<std::string> bodies = SimplePages(4);  // pages are objects 3 to 6
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
  std::vector<std::shared_ptr<CEnginePage>> pages;
  for (int i = 0; i < 4; ++i) pages.push_back(document.GetPage(i));
  pages[1]->SetDeleted(1);

  // The edit: page 4 gone from the tree, the others in reverse order; the
  // saved file holds the same.
  CPdfiumDocument* platform = document.GetPdfDocument();
  CPdfiumDictionary* tree = platform->GetOrParseIndirectObject(2)->AsDictionary();
  auto* kids = tree->SetNewFor<CPdfiumArray>("Kids");
  for (uint32_t objNum : {6u, 5u, 3u}) kids->AppendNew<CPdfiumReference>(platform, objNum);
  tree->SetNewFor<CPdfiumNumber>("Count", 3);
  bodies[1] = "<< /Type /Pages /Kids [6 0 R 5 0 R 3 0 R] /Count 3 >>";
  const std::string saved = BuildPdf(bodies).bytes;
  IPdfiumFileRead* reader = new CPdfiumMemoryFileRead(saved.data(), saved.size());
  ASSERT_EQ(document.Reload(reader, nullptr, 0, true, true), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPageCount(), 3);
  EXPECT_EQ(document.GetPlatformPageCount(), 3);
  EXPECT_EQ(document.FindCachedPage(0), pages[3]);
  EXPECT_EQ(document.FindCachedPage(1), pages[2]);
  EXPECT_EQ(document.FindCachedPage(2), pages[0]);
  EXPECT_EQ(document.GetPageIndex(pages[1].get()), -1);
  EXPECT_TRUE(document.GetPassword().empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(document.GetPageIndex(document.GetPage(i).get()), i);
}

TEST(PageCache, ReloadNeedsALoadedDocument) {
  CEngineDocument document;
  const std::string bytes = BuildPdf(SimplePages(1)).bytes;
  EXPECT_EQ(document.Reload(nullptr, nullptr, 0, false, false), kEngineLoadNoParser);
  EXPECT_EQ(document.Reload(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), nullptr, 0, true, false),
            kEngineLoadNoParser);
}

TEST(PageCache, LoadFromPath) {
  CEngineDocument document;
  EXPECT_EQ(document.LoadFromPath(static_cast<const char*>(nullptr), nullptr, 0), kEngineLoadNoParser);
  EXPECT_EQ(document.LoadFromPath("/nonexistent/file.pdf", nullptr, 0), kEngineLoadFileError);
  const std::string path = vantrel::testing::CorpusPath("rl-tables.pdf");
  EXPECT_EQ(document.LoadFromPath(path.c_str(), nullptr, 0), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPageCount(), 2);
  const std::wstring wide(path.begin(), path.end());
  EXPECT_EQ(document.LoadFromPath(wide.c_str(), nullptr, 0), kEngineLoadSuccess);
  EXPECT_EQ(document.GetPageCount(), 2);
}

}  // namespace

namespace {

// Re-parsing an encrypted file releases the objects read with the old key;
// the cached pages take their dictionaries again.
TEST(PageCache, ReloadOfAnEncryptedFileKeepsPagesUsable) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("enc-aes-128.pdf"));
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, bytes, "user"), kEngineLoadSuccess);
  std::vector<std::shared_ptr<CEnginePage>> pages;
  std::vector<CPdfiumRect> boxes;
  for (int i = 0; i < document.GetPageCount(); ++i) {
    pages.push_back(document.GetPage(i));
    boxes.push_back(pages.back()->GetMediaBox());
  }
  ASSERT_EQ(document.Reload(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), "user", 4, true, false),
            kEngineLoadSuccess);
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(document.FindCachedPage(static_cast<int>(i)), pages[i]);
    EXPECT_EQ(pages[i]->GetMediaBox(), boxes[i]);
  }
  // A failed reload leaves no page holding a dictionary it may have lost.
  EXPECT_EQ(document.Reload(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), "wrong", 5, true, false),
            kEngineLoadPasswordError);
  for (const auto& page : pages) EXPECT_EQ(page->GetPageDict(), nullptr);
}

}  // namespace

namespace {

TEST(PageCache, NamedPages) {
  std::vector<std::string> bodies = SimplePages(2);
  bodies[0] = "<< /Type /Catalog /Pages 2 0 R /Names << /Pages 5 0 R >> >>";
  bodies.push_back("<< /Kids [6 0 R 7 0 R] >>");
  bodies.push_back("<< /Limits [(cover) (first)] /Names [(cover) 4 0 R (first) 3 0 R] >>");
  bodies.push_back("<< /Limits [(gone) (\\376\\377\\000\\351)] /Names [(gone) 1 0 R (nothing) 9 0 R "
                   "(\\376\\377\\000\\351) 4 0 R] >>");
  CEngineDocument document;
  EXPECT_EQ(document.GetNamedPages(), nullptr);
  ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
  std::unique_ptr<CPdfiumDictionary> named = document.GetNamedPages();
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->GetCount(), 3u);
  EXPECT_EQ(named->GetIntegerFor("cover", -1), 1);
  EXPECT_EQ(named->GetIntegerFor("first", -1), 0);
  EXPECT_EQ(named->GetIntegerFor("\xC3\xA9", -1), 1);
  EXPECT_FALSE(named->KeyExist("gone"));
}

}  // namespace
